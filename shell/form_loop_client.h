#pragma once
// The main form as the home's loop sees it: keys go to the key handlers, idle time
// to the frame timer, focus to the application object.

#include "platform/loop_client.h"
#include "shell/application.h"
#include "shell/main_form.h"

namespace quarn {

class FormLoopClient final : public LoopClient {
public:
    explicit FormLoopClient(TMainForm& form) : form_(form) {}

    void keyDown(uint16_t virtualKey) override { form_.FormKeyDown(virtualKey); }
    void keyUp(uint16_t virtualKey) override { form_.FormKeyUp(virtualKey); }
    void setActive(bool active) override { Application.Active = active; }
    bool idle(uint32_t nowMs) override { return form_.DXTimer.idle(nowMs, Application.Active); }
    bool ticking() const override { return form_.DXTimer.Enabled && Application.Active; }

private:
    TMainForm& form_;
};

}  // namespace quarn
