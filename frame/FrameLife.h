#pragma once
// Whether an activity's frame still runs. Handlers of drawn buttons (the shell drops the clip
// after teardown), sound endings and load completions can come after the frame has torn down
// or is gone; the frame's parts hand them a Watch and they ask it before they act.

#include <memory>

namespace pintalo {

class FrameLife {
public:
    // A weak view of the life that a callback may keep for as long as it likes.
    class Watch {
    public:
        Watch() = default;
        bool live() const {
            auto flag = flag_.lock();
            return flag && *flag;
        }

    private:
        friend class FrameLife;
        explicit Watch(std::weak_ptr<bool> flag) : flag_(std::move(flag)) {}
        std::weak_ptr<bool> flag_;
    };

    bool live() const { return *flag_; }
    // Teardown: every watch reads not live from here on.
    void end() { *flag_ = false; }
    Watch watch() const { return Watch(flag_); }

private:
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
