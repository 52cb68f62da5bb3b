/*
 * Keeps an activity's progress values and completion marks as two comma-separated lists in one
 * small XML file. Both reads go through parse() and hand over by callback, replacing only the list
 * they are for. The setters change memory alone; write() then renders the document from the lists
 * in memory, so a list must be loaded or filled before it is written.
 */
#include "frame/ProgressFile.h"

#include <charconv>

#include "platform/files/Files.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo {

// Empty text gives no items, but empty fields are kept: `1,,0` gives three items and `5,` gives
// two, the last one empty.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Items are joined unescaped, so one that holds a comma would come back from splitList as two.
std::string joinList(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out;
}

ProgressFile::ProgressFile(Files& files, const std::string& activityName, int models, Lists lists)
    : files_(files), path_("SavedData/" + activityName + "_SaveState.xml"), models_(models), lists_(lists) {}

void ProgressFile::createIfMissing() {
    if (files_.exists(Root::Storage, path_)) return;
    completedArr.assign(models_, "0");
    if (lists_ == Lists::CompletedAndIcons) modelCompleteArr.assign(models_, "0");
    write();
}

// On failure the lists come back empty with ok false, and the two readers fill in zeros.
ProgressFile::Parsed ProgressFile::parse(const ReadResult& read) {
    Parsed p;
    if (!read.ok) {
        // Files sets a file too large to be ours aside at the next save; once said is enough.
        if (!read.tooLarge || !tooLargeSaid_) log::debug("onError : " + read.error);
        tooLargeSaid_ = tooLargeSaid_ || read.tooLarge;
        return p;
    }
    auto doc = XmlDocument::parse(read.text(), XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        log::debug("onError : " + path_ + ": " + doc.error());
        files_.markUnparseable(path_);
        return p;
    }
    XmlElement root = doc.root();
    p.ok = true;
    p.completed = splitList(root.child("completed").text());
    p.icons = splitList(root.child("icons").text());
    return p;
}

void ProgressFile::readMarks(std::function<void()> done) {
    reads_.read(files_, Root::Storage, path_, [this, done = std::move(done)](ReadResult r) {
        Parsed p = parse(r);
        // Only an empty list is replaced by zeros. A short one stays short, and isCompleted
        // answers false past its end.
        modelCompleteArr = p.icons.empty() ? std::vector<std::string>(models_, "0") : p.icons;
        if (done) done();
    });
}

void ProgressFile::readProgress(std::function<void()> done) {
    reads_.read(files_, Root::Storage, path_, [this, done = std::move(done)](ReadResult r) {
        Parsed p = parse(r);
        // Padded at the end but never cut: with four models, `3,1` becomes 3, 1, 0, 0.
        completedArr = p.completed;
        while (static_cast<int>(completedArr.size()) < models_) completedArr.push_back("0");
        // Set after a failed read too; the zeros then stand as the progress, and resetProgressOf
        // does not read again.
        progressRead_ = true;
        if (done) done();
    });
}

int ProgressFile::progressOf(int model) const {
    if (model < 0 || model >= static_cast<int>(completedArr.size())) return 0;
    const std::string& e = completedArr[model];
    int value = 0;
    auto [ptr, ec] = std::from_chars(e.data(), e.data() + e.size(), value);
    // The entire entry must be a number that fits an int: `12` gives 12, while `12a`, an empty
    // entry or `true` gives 0.
    if (ec != std::errc() || ptr != e.data() + e.size()) return 0;
    return value;
}

bool ProgressFile::isCompleted(int model) const {
    return model >= 0 && model < static_cast<int>(modelCompleteArr.size()) && modelCompleteArr[model] == "true";
}

void ProgressFile::setProgress(int model, int value) {
    if (model < 0) return;
    while (static_cast<int>(completedArr.size()) <= model) completedArr.push_back("0");
    completedArr[model] = std::to_string(value);
}

void ProgressFile::resetProgressOf(int model) {
    // Captured by value because the step may run from the read's callback, after this method has
    // returned.
    auto reset = [this, model] {
        setProgress(model, 0);
        write();
    };
    // Progress is read first because writing before that would replace the other models' stored
    // values with whatever memory holds.
    if (progressRead_) reset();
    else readProgress(reset);
}

void ProgressFile::markCompleted(int model) {
    // Unlike setProgress, this never grows the list: a model beyond its end is ignored.
    if (model >= 0 && model < static_cast<int>(modelCompleteArr.size())) modelCompleteArr[model] = "true";
}

std::string ProgressFile::render() const {
    std::string out = "<dots>\n  <completed>" + xmlEscaped(joinList(completedArr)) + "</completed>";
    if (lists_ == Lists::CompletedAndIcons) out += "\n  <icons>" + xmlEscaped(joinList(modelCompleteArr)) + "</icons>";
    out += "\n</dots>";
    return out;
}

bool ProgressFile::write() { return files_.writeText(path_, render()); }

}  // namespace pintalo
