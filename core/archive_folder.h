#pragma once
// A game folder held in memory: the regular files of a tar archive (ustar, as the
// site packs its bundled city) or of a city file (core/city_file.h), so that a home
// can start the game on a downloaded folder without writing its files anywhere. Files are found as
// on a file system that tells case apart: each component of a path names the entry of that name
// when there is one, else the first in byte order of the entries whose names match it without
// regard to case.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class ArchiveFolder {
public:
    // Reads the archive's entries. The archive is outside input: a header that is not
    // ustar, a size that is not octal or reaches past the end, or a path that is both a
    // file and a folder raises GameError naming it. Entries of other kinds (links,
    // extended headers) are passed over; of two files with one path the later counts,
    // as when the archive is unpacked.
    explicit ArchiveFolder(std::string archive);

    // A file of a city file: its path (components joined by '/', none empty, "." or
    // ".."), and its contents, or nothing when it is there but cannot be read.
    struct Member {
        std::string path;
        std::optional<std::string> contents;
    };
    // The folder of these files. A path that is both a file and a folder raises
    // GameError naming it, as in an archive.
    explicit ArchiveFolder(std::vector<Member> members);

    // The contents of the regular file with these components (UTF-8, none empty, "."
    // or ".."), or nothing when there is none.
    std::optional<std::string_view> find(const std::vector<std::string>& components) const;
    // Whether these components name a file, readable or not.
    bool holds(const std::vector<std::string>& components) const;

    struct File {
        std::string path;  // components joined by '/'
        std::string_view contents;
    };
    // Every readable regular file, in the byte order of the paths.
    std::vector<File> files() const;

private:
    struct Entry {
        bool folder = false;
        std::size_t offset = 0;
        std::size_t size = 0;
        bool readable = true;
    };

    void addFolders(std::string_view path);
    void addFile(const std::string& path, Entry entry);
    const Entry* fileEntry(const std::vector<std::string>& components) const;
    const Entry* entryNamed(const std::string& folder, const std::string& name,
                            std::string& path) const;

    std::string bytes_;
    std::map<std::string, Entry, std::less<>> entries_;  // by path; the root is ""
};

}  // namespace quarn
