// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question a command enabler answers: may this command run now?

class TCommandEnabler {
public:
    explicit TCommandEnabler(int id) : id_(id) {}

    int GetId() const { return id_; }
    void Enable(bool enable = true) {
        enabled_ = enable;
        answered_ = true;
    }
    bool Enabled() const { return enabled_; }
    bool Answered() const { return answered_; }

private:
    int id_;
    bool enabled_ = false;
    bool answered_ = false;
};
