#include "platform/render/PictureShelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cairo.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

namespace pintalo {
namespace {

// Letters, digits, spaces and ordinary punctuation stay; a path separator, a control
// character or a leading dot does not.
std::string safeFileName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) out += c < 0x20 || c == '/' || c == '\\' || c == 0x7F ? '_' : char(c);
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    if (out.size() > 200) out.resize(200);
    return out.empty() ? "picture" : out;
}

cairo_status_t writeAll(void* closure, const unsigned char* data, unsigned int length) {
    const int fd = *static_cast<int*>(closure);
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PictureShelf::PictureShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}

PictureShelf::~PictureShelf() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string PictureShelf::pictureName(const std::string& activity, const std::string& model) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    // Dots between the hours, minutes and seconds: a colon is refused by some file systems.
    std::strftime(when, sizeof when, "%Y-%m-%d %H.%M.%S", &local);
    return activity + " - " + model + " - " + when;
}

void PictureShelf::keep(const Stage& stage, const std::string& name) {
    if (!enabled()) return;
    Job job{Image(), screen_ ? screen_->lendShown(stage) : FrameLoan(), safeFileName(name)};
    if (!job.loan.image()) job.image = Renderer::drawFresh(stage);
    if (job.image.empty() && !job.loan.image()) {
        log::debug("pictures: nothing drawn for " + name);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A worker still writing an earlier picture would hold the loan, and with it the next
        // frame, for as long as that takes: the frame is copied here instead.
        if (job.loan.image() && (busy_ || !jobs_.empty())) copyLent(job);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void PictureShelf::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PictureShelf::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with everything written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job.loan.image()) copyLent(job);
        if (job.image.empty())
            log::debug("pictures: no memory to copy the screen for " + job.name);
        else
            write(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void PictureShelf::copyLent(Job& job) {
    job.image = job.loan.image()->copy();
    job.loan.giveBack();
}

void PictureShelf::write(const Job& job) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log::warning("pictures: cannot make " + folder_.string() + ": " + ec.message() + "; the picture is not kept");
        return;
    }
    // O_EXCL: a picture already there is never replaced; the next free name is taken.
    int fd = -1;
    std::filesystem::path file;
    for (int n = 1; n < 1000 && fd < 0; ++n) {
        file = folder_ / (job.name + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".png");
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        log::warning("pictures: cannot write " + file.string() + ": " + std::strerror(errno));
        return;
    }
    cairo_status_t status = cairo_surface_write_to_png_stream(job.image.surface(), writeAll, &fd);
    const bool closed = ::close(fd) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        log::warning("pictures: writing " + file.string() + " failed: " + cairo_status_to_string(status));
        std::filesystem::remove(file, ec);  // no half-written picture is left behind
        return;
    }
    log::debug("pictures: kept " + file.string());
}

}  // namespace pintalo
