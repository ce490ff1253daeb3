/*
 * Writes the files as deflated entries, in the order given, to a ".part" file that is renamed to
 * the wanted path once every step has succeeded. A failure is carried along in one flag rather
 * than returned at once, so that the archive is still closed after it.
 */
#include "tools/city/zip_writer.h"

#include <minizip/zip.h>

#include <filesystem>
#include <system_error>

namespace quarn::tools {

namespace {

constexpr uLong kUtf8NameFlag = 1 << 11;
constexpr int kMemoryLevel = 8;  // zlib's default

bool addFile(zipFile zip, const ZipFile& file) {
    zip_fileinfo info{};  // 1980-01-01, the zip's earliest time: no time stamp
    if (zipOpenNewFileInZip4_64(zip, file.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS, kMemoryLevel,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8NameFlag, 0) != ZIP_OK)
        return false;
    const bool written = file.contents.empty() ||
                         zipWriteInFileInZip(zip, file.contents.data(),
                                             static_cast<unsigned>(file.contents.size())) == ZIP_OK;
    // The close stands before "written", as && would otherwise skip it after a failed write.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

}  // namespace

std::string writeZip(const std::string& path, const std::vector<ZipFile>& files) {
    const std::string part = path + ".part";
    zipFile zip = zipOpen64(part.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return "cannot write " + part;
    bool written = true;
    for (const ZipFile& file : files) written = written && addFile(zip, file);
    // Closed first whatever the flag says: the part file must not be open when it is renamed or
    // removed.
    written = zipClose(zip, nullptr) == ZIP_OK && written;
    std::error_code error;
    if (written) std::filesystem::rename(part, path, error);
    if (!written || error) {
        std::filesystem::remove(part, error);
        return "cannot write " + path;
    }
    return {};
}

}  // namespace quarn::tools
