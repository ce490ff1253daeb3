/*
 * Receives the window's key events and hands each to the input rules as a physical key number, a
 * game code and a shortcut flag. The rules' answer decides whether the browser still acts on the
 * key.
 */
#include "homes/web/web_keyboard.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "homes/web/web_keys.h"

namespace quarn {

struct WebKeyboard::Callbacks {
    static EM_BOOL key(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
        auto& keyboard = *static_cast<WebKeyboard*>(self);
        if (!keyboard.input_) return EM_FALSE;
        const uint16_t code = virtualKeyForDomKey(event->key);
        const bool shortcut = event->ctrlKey || event->altKey || event->metaKey;
        const uint32_t key = keyboard.physicalKey(event->code);
        // The arrows never scroll the page; shortcuts and the report's keys keep
        // their browser meaning.
        const bool keep = eventType == EMSCRIPTEN_EVENT_KEYDOWN
                              ? keyboard.input_->keyDown(key, code, shortcut)
                              : keyboard.input_->keyUp(key, code, shortcut);
        // True prevents the browser's default action for the key.
        return keep ? EM_TRUE : EM_FALSE;
    }
};

WebKeyboard::WebKeyboard() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, EM_TRUE, Callbacks::key);
    emscripten_set_keyup_callback(window, this, EM_TRUE, Callbacks::key);
}

// A key's number is its place in the list, and entries are not removed, so a release finds the
// number of its press even if the layout's meaning changed between. "KeyA" seen first gets 0,
// "Enter" next gets 1.
uint32_t WebKeyboard::physicalKey(const char* code) {
    const auto known = std::find(codes_.begin(), codes_.end(), code);
    if (known != codes_.end()) return static_cast<uint32_t>(known - codes_.begin());
    codes_.emplace_back(code);
    return static_cast<uint32_t>(codes_.size() - 1);
}

}  // namespace quarn
