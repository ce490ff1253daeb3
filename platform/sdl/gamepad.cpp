#include "platform/sdl/gamepad.h"

#include "platform/pad_stick.h"
#include "platform/virtual_key_codes.h"

namespace quarn {

namespace {

// Each button and stick direction of a pad holds keys under its own number, so a
// key that the keyboard, the d-pad and the stick all hold stays down until the last
// of them lets go. Keyboard keys hold under their scan codes, all below kFirstPad.
constexpr uint32_t kFirstPad = 0x10000;
constexpr uint32_t kInputsPerPad = 64;
constexpr uint32_t kFirstStickInput = 48;

uint32_t holderOf(SDL_JoystickID pad, uint32_t input) {
    return kFirstPad + static_cast<uint32_t>(pad) * kInputsPerPad + input;
}

uint16_t virtualKeyOfButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return VK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return VK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return VK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return VK_RIGHT;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return VK_A;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return VK_D;
        case SDL_CONTROLLER_BUTTON_A:  // the south button: A, or Cross
            return VK_S;
        case SDL_CONTROLLER_BUTTON_START:
            return VK_RETURN;
        default:
            return 0;
    }
}

}  // namespace

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.which, event.cbutton.button,
                   event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        default:
            return false;
    }
}

void Gamepads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (id < 0 || pads_.count(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counted ours again
        return;
    }
    pads_[id] = {controller, 0, 0};
}

void Gamepads::removed(SDL_JoystickID pad) {
    const auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    keys_.releaseRange(holderOf(pad, 0), holderOf(pad, kInputsPerPad - 1));
    SDL_GameControllerClose(found->second.controller);
    pads_.erase(found);
}

void Gamepads::button(SDL_JoystickID pad, uint8_t button, bool down) {
    const uint16_t key = virtualKeyOfButton(button);
    if (!key || !pads_.count(pad)) return;
    if (down) {
        keys_.press(holderOf(pad, button), key);
    } else {
        keys_.release(holderOf(pad, button));
    }
}

void Gamepads::axis(SDL_JoystickID pad, uint8_t axis, int16_t value) {
    const auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int8_t& direction = across ? found->second.stickX : found->second.stickY;
    const auto now = static_cast<int8_t>(stickDirection(direction, value / 32767.0));
    if (now == direction) return;
    direction = now;
    // One holder per axis: a new direction replaces the old one's key.
    const uint32_t holder = holderOf(pad, kFirstStickInput + axis);
    if (now == 0) {
        keys_.release(holder);
    } else if (across) {
        keys_.press(holder, now < 0 ? VK_LEFT : VK_RIGHT);
    } else {
        keys_.press(holder, now < 0 ? VK_UP : VK_DOWN);  // the stick's y grows downwards
    }
}

}  // namespace quarn
