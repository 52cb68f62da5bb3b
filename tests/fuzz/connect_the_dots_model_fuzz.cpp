// Feeds arbitrary bytes to Connect the Dots' model file reader, then joins every model it read
// by the board's rules, dot after dot and part after part, with taps out of order between. Fuzz
// targets link only the platform library, so the reader's sources are compiled in here.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "activities/connect_the_dots/ConnectModelFile.cpp"
#include "activities/connect_the_dots/ConnectRules.cpp"
#include "platform/files/BoardReach.h"
#include "platform/log/Log.h"

using namespace pintalo::connect;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ConnectModelFile file = ConnectModelFile::parse(text);
    if (!file.ok()) return 0;
    for (int n = 1; n <= 5; ++n) {
        const DotModel* model = file.model("level" + std::to_string(n));
        if (!model) continue;
        check(model->background >= 1 && model->background <= 1000);
        check(std::isfinite(model->offset));
        std::vector<int> sizes;
        for (const auto& part : model->parts) {
            for (const Dot& d : part)
                check(pintalo::withinBoardReach(d.x, ConnectModelFile::kBoardSize) &&
                      pintalo::withinBoardReach(d.y, ConnectModelFile::kBoardSize));
            sizes.push_back(static_cast<int>(part.size()));
        }
        ConnectRules rules(sizes);
        int joins = 0;
        for (int r = 0; r < rules.parts(); ++r) {
            for (int x = 1; x < rules.size(r); ++x) {
                check(!rules.join(r, x + 1).accepted || x + 1 >= rules.size(r));
                const auto j = rules.join(r, x);
                check(j.accepted);
                ++joins;
                check(j.partDone == (x == rules.size(r) - 1));
                check(!j.modelDone || rules.complete());
            }
        }
        check(joins == rules.totalLines() && rules.linesJoined() == joins);
        check(rules.partcomplete() == rules.parts());
        check(rules.complete() == (rules.totalLines() > 0));
        // Saved and restored, the same lines come back.
        ConnectRules again(sizes);
        check(again.restore(rules.joinedLines()) == rules.complete());
        check(again.joinedLines() == rules.joinedLines());
    }
    return 0;
}
