/*
 * Counts the loans of a frame still out, so that a lender can block until none is. Each loan
 * points back at its lender and reports through returned(), which wakes waitForLoans().
 */
#include "platform/render/FrameLoan.h"

#include <utility>

namespace pintalo {

FrameLoan::FrameLoan(FrameLoan&& other) noexcept
    : lender_(std::exchange(other.lender_, nullptr)), image_(std::exchange(other.image_, nullptr)) {}

FrameLoan& FrameLoan::operator=(FrameLoan&& other) noexcept {
    if (this != &other) {
        // The loan held so far goes back first, or its count would stay up and waitForLoans()
        // would block forever.
        giveBack();
        lender_ = std::exchange(other.lender_, nullptr);
        image_ = std::exchange(other.image_, nullptr);
    }
    return *this;
}

void FrameLoan::giveBack() {
    // Clearing lender_ as it is read makes a second call, or one on a moved-from loan, do nothing.
    if (lender_) std::exchange(lender_, nullptr)->returned();
    image_ = nullptr;
}

FrameLoan FrameLender::lend(const Image& image) {
    std::lock_guard lock(mutex_);
    ++out_;
    return FrameLoan(this, &image);
}

void FrameLender::waitForLoans() {
    std::unique_lock lock(mutex_);
    back_.wait(lock, [this] { return out_ == 0; });
}

void FrameLender::returned() {
    {
        std::lock_guard lock(mutex_);
        --out_;
    }
    back_.notify_all();
}

}  // namespace pintalo
