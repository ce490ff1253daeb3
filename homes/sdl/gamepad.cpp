/*
 * Turns SDL's game controller events into calls on the game's input rules, which know pads,
 * buttons and stick axes by their own names. Device events open and close controllers and keep the
 * map of open ones, keyed by SDL's instance id. Button and axis events look their pad up in that
 * map and are dropped when it is not there. An event of these types counts as handled even when it
 * changes nothing.
 */
#include "homes/sdl/gamepad.h"

namespace quarn {

namespace {

PadButton padButtonOf(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_A:  // the south button: A, or Cross
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        // Buttons without a name here still reach the input rules, all as Other.
        default:
            return PadButton::Other;
    }
}

// SDL numbers pads from 0 up; the rules take any number.
uint32_t padNumber(SDL_JoystickID pad) {
    return static_cast<uint32_t>(pad);
}

}  // namespace

Gamepads::~Gamepads() {
    for (auto& [id, controller] : pads_) SDL_GameControllerClose(controller);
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
            if (pads_.count(event.cbutton.which))
                input_.padButton(padNumber(event.cbutton.which), padButtonOf(event.cbutton.button),
                                 event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const uint8_t axis = event.caxis.axis;
            if (!pads_.count(event.caxis.which) ||
                (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY))
                return true;
            // SDL's axis runs from -32768 to 32767, so full right or down gives 1.0 and full left
            // or up slightly less than -1.0, about -1.00003.
            input_.padStick(padNumber(event.caxis.which),
                            axis == SDL_CONTROLLER_AXIS_LEFTX ? StickAxis::X : StickAxis::Y,
                            event.caxis.value / 32767.0);
            return true;
        }
        default:
            return false;
    }
}

// The event carries a device index, while later events name the pad by instance id, so the id is
// read from the opened controller.
void Gamepads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (id < 0 || pads_.count(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counted ours again
        return;
    }
    pads_[id] = controller;
}

void Gamepads::removed(SDL_JoystickID pad) {
    const auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    // The rules hear of the loss while the pad is still in the map; a pad that was never opened is
    // ignored above.
    input_.padGone(padNumber(pad));
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
}

}  // namespace quarn
