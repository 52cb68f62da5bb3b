/*
 * Tests whether the assets folder is usable and builds a small app that puts the reason on the
 * stage. The reason has no final full stop, because the screen and the error line each continue
 * the sentence.
 */
#include "app/driver/MissingAssets.h"

#include "platform/i18n/Translations.h"

#include "platform/backend/Platform.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace pintalo {

namespace fs = std::filesystem;

std::string missingAssets(const fs::path& assetsDir) {
    std::error_code ec;
    // With the error_code overloads a lookup that fails, say for lack of permission, counts as
    // missing instead of throwing.
    if (!fs::is_directory(assetsDir, ec)) return "the assets folder " + assetsDir.string() + " does not exist";
    if (!fs::is_regular_file(assetsDir / "Shell.svg", ec))
        return "the assets folder " + assetsDir.string() + " has no Shell.svg";
    return {};
}

namespace {

class MissingAssetsScreen : public App {
public:
    MissingAssetsScreen(Platform& platform, const std::string& message) {
        Stage& stage = platform.stage();
        const double w = stage.stageWidth(), h = stage.stageHeight();
        auto paper = std::make_unique<Shape>();
        paper->graphics().beginFill(Color::fromRgb(0xFFF8EC));
        paper->graphics().drawRect(0, 0, w, h);
        paper->graphics().endFill();
        // Goes in before the text, which would otherwise be hidden under the opaque paper.
        stage.addChild(std::move(paper));
        auto text = std::make_unique<TextField>();
        // The reason is the log's line, in English; the advice is translated.
        text->setText(tr("Pintalo cannot start:") + " " + message + ".\n\n" +
                      tr("Start it with --assets and the folder that holds Shell.svg."));
        text->setFontSize(w / 24);
        text->setColor(Color::fromRgb(0x3D3A5C));
        // Leaves equal margins: on a 1080 wide stage, 86.4 left, 907.2 for text, 86.4 right.
        text->setWrapWidth(w * 0.84);
        text->setX(w * 0.08);
        text->setY(h * 0.35);
        stage.addChild(std::move(text));
    }
};

}  // namespace

AppFactory missingAssetsScreen(std::string message) {
    // The copied message lets the factory outlive this call and run more than once.
    return [message](Platform& platform) -> std::unique_ptr<App> {
        return std::make_unique<MissingAssetsScreen>(platform, message);
    };
}

}  // namespace pintalo
