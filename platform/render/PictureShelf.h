#pragma once
// Keeps finished pictures as PNG files in a folder: each picture is drawn from the stage on
// the app's thread, then encoded and written by a worker thread of its own, so that no frame
// waits for the file. A file that exists is never overwritten: the name gains " (2)", " (3)"
// and so on. A picture that cannot be written is logged and nothing else changes.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/render/FrameLoan.h"
#include "platform/render/Image.h"

namespace pintalo {

class Renderer;
class Stage;

class PictureShelf {
public:
    // An empty folder keeps nothing.
    explicit PictureShelf(std::filesystem::path folder);
    // Waits for the pictures still being written.
    ~PictureShelf();
    PictureShelf(const PictureShelf&) = delete;
    PictureShelf& operator=(const PictureShelf&) = delete;

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Takes pictures from what `screen` last drew of the stage, as the child sees it, instead
    // of drawing all its vectors again (which takes a frame's time or more on the app's
    // thread): the worker copies the frame, lent to it, before the next frame is drawn. Null:
    // drawn afresh. The renderer must outlive its use here.
    void takeFrom(Renderer* screen) { screen_ = screen; }
    // Has the stage as it is now written as `<name>.png` (the name made safe for a file):
    // the screen's last frame of it, or else drawn afresh at its size. Nothing when the shelf
    // keeps nothing.
    void keep(const Stage& stage, const std::string& name);
    // Waits until every picture handed over so far is written (or has failed).
    void flush();

    // "<a> - <b> - 2026-12-25 08.44.54": the parts of a picture's name, with the local time.
    static std::string pictureName(const std::string& activity, const std::string& model);

private:
    struct Job {
        Image image;
        FrameLoan loan;  // the screen's frame, to be copied into `image` first
        std::string name;
    };
    void work();
    static void copyLent(Job& job);
    void write(const Job& job) const;

    std::filesystem::path folder_;
    Renderer* screen_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pintalo
