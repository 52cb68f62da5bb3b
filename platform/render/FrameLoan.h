#pragma once
// The renderer's last frame read on another thread without a copy on the app's: a loan of
// the frame, given back when read, and a lender that waits for its loans before it draws
// into the frame again.

#include <condition_variable>
#include <mutex>

#include "platform/render/Image.h"

namespace pintalo {

class FrameLender;

class FrameLoan {
public:
    FrameLoan() = default;
    ~FrameLoan() { giveBack(); }
    FrameLoan(FrameLoan&& other) noexcept;
    FrameLoan& operator=(FrameLoan&& other) noexcept;
    FrameLoan(const FrameLoan&) = delete;
    FrameLoan& operator=(const FrameLoan&) = delete;

    // The lent frame, not to be written; null once given back (or for no loan).
    const Image* image() const { return image_; }
    void giveBack();

private:
    friend class FrameLender;
    FrameLoan(FrameLender* lender, const Image* image) : lender_(lender), image_(image) {}
    FrameLender* lender_ = nullptr;
    const Image* image_ = nullptr;
};

class FrameLender {
public:
    FrameLender() = default;
    ~FrameLender() { waitForLoans(); }
    FrameLender(const FrameLender&) = delete;
    FrameLender& operator=(const FrameLender&) = delete;

    FrameLoan lend(const Image& image);
    // Returns once every loan is given back: call before writing the lent image.
    void waitForLoans();

private:
    friend class FrameLoan;
    void returned();
    std::mutex mutex_;
    std::condition_variable back_;
    int out_ = 0;
};

}  // namespace pintalo
