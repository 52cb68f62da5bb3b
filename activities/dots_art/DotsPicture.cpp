/*
 * Mirrors the rules on display objects: the constructor makes one object per circle, and the other
 * methods restyle them after the rules have changed. The rules are only read here. One index means
 * the same circle in the model, the rules and circles_, so all three must come from the same model
 * in the same order. The board owns the circles; this class holds weak handles, so a lookup can
 * give null.
 */
#include "activities/dots_art/DotsPicture.h"

#include <string>

#include "activities/dots_art/DotsArtSettings.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace pintalo::dots {

namespace {

constexpr const char* kCircleSymbol = "dotArtsCircles";

DisplayObject* part(const DisplayObject* circle, const char* name) {
    const Container* c = circle ? circle->asContainer() : nullptr;
    return c ? c->getChildByName(name) : nullptr;
}

}  // namespace

DotsPicture::DotsPicture(const SymbolLibrary& symbols, Container& board, const DotsModel& model,
                         const DotsBoard& rules)
    : board_(board.weakAs<Container>()) {
    circles_.reserve(model.circles.size());
    for (std::size_t i = 0; i < model.circles.size(); ++i) {
        const DotsCircle& c = model.circles[i];
        std::unique_ptr<DisplayObject> made = symbols.create(kCircleSymbol);
        if (!made) {
            log::debug("DotsArt: the package has no " + std::string(kCircleSymbol) + "; the picture has no circles");
            // Stopping, instead of skipping one circle, keeps circles_ without gaps, so that an
            // index still matches the rules.
            break;
        }
        DisplayObject& circle = board.addChild(std::move(made));
        circle.setName("color" + std::to_string(rules.numberOf(static_cast<int>(i))));
        circle.setPosition(c.x, c.y);
        const double w = circle.width();
        // The scale comes from the symbol's own width: size 50 on a symbol 40 wide gives 1.25. A
        // width of zero would divide by zero, so the scale is then left alone.
        if (w > 0) circle.setScale(c.size / w);
        if (auto* number = dynamic_cast<TextField*>(part(&circle, "txt1")))
            number->setText(std::to_string(rules.numberOf(static_cast<int>(i))));
        for (const char* name : {"txt1", "wrong", "bg"})
            if (DisplayObject* p = part(&circle, name)) p->setMouseEnabled(false);
        if (DisplayObject* wrong = part(&circle, "wrong")) wrong->setVisible(false);
        indexOf_[&circle] = static_cast<int>(circles_.size());
        circles_.push_back(circle.weak());
        // Needed for circles whose numbers the palette lacks, which are Filled from the start. It
        // has to follow the push_back, because drawCircle looks the object up in circles_.
        drawCircle(static_cast<int>(i), rules);
    }
}

DotsPicture::~DotsPicture() {
    Container* board = board_.get();
    // The board may be gone before the picture, and then there is nothing to remove.
    if (!board) return;
    for (const auto& circle : circles_)
        if (DisplayObject* c = circle.get()) board->removeChild(*c);
}

std::optional<int> DotsPicture::circleOf(const DisplayObject* object) const {
    // Climbs from the object through its parents until one is a known circle, and gives up at the
    // board. The map's keys are plain addresses, so the weak handle is asked whether that circle
    // still exists.
    for (const DisplayObject* o = object; o; o = o->parent()) {
        auto it = indexOf_.find(o);
        if (it != indexOf_.end()) return circles_[it->second].get() ? std::optional<int>(it->second) : std::nullopt;
        if (o == board_.get()) break;
    }
    return std::nullopt;
}

void DotsPicture::setDisc(int index, std::optional<unsigned> colour) {
    DisplayObject* disc = part(circle(index), "bg");
    if (!disc) return;
    if (colour) disc->setTint(Color::fromRgb(*colour));
    else disc->clearTint();
}

void DotsPicture::setWrong(int index, bool shown) {
    if (DisplayObject* wrong = part(circle(index), "wrong")) wrong->setVisible(shown);
}

void DotsPicture::drawCircle(int index, const DotsBoard& rules) {
    DisplayObject* c = circle(index);
    if (!c) return;
    switch (rules.state(index)) {
        case CircleState::Filled:
            // A solid disc of its colour: the number is covered.
            c->setName("visited");
            // The tint goes on the whole circle, not on its "bg", so unfill can lift it with one
            // clearTint.
            c->setTint(Color::fromRgb(rules.colourOf(rules.numberOf(index))));
            setWrong(index, false);
            break;
        case CircleState::MarkedWrong:
            setDisc(index, kWrongDisc);
            setWrong(index, true);
            break;
        case CircleState::Unfilled:
            break;
    }
}

void DotsPicture::unfill(int index, const DotsBoard& rules) {
    DisplayObject* c = circle(index);
    if (!c) return;
    // Only the name and the whole tint are put back. The disc and the wrong mark are left to
    // showPicked, which skips this circle for as long as the rules call it Filled.
    c->setName("color" + std::to_string(rules.numberOf(index)));
    c->clearTint();
}

void DotsPicture::showPicked(const DotsBoard& rules) {
    const std::optional<int> picked = rules.picked();
    for (int i = 0; i < circleCount(); ++i) {
        if (rules.state(i) == CircleState::Filled || !circle(i)) continue;
        // Tested before the wrong mark, so a wrongly touched circle of the picked number looks
        // like the others to fill. Its state stays MarkedWrong, and picking another number brings
        // the mark back.
        if (picked && rules.numberOf(i) == *picked) {
            setWrong(i, false);
            setDisc(i, kPickedDisc);
        } else if (rules.state(i) == CircleState::MarkedWrong) {
            setWrong(i, true);
            setDisc(i, kWrongDisc);
        } else {
            setWrong(i, false);
            setDisc(i, std::nullopt);
        }
    }
}

std::vector<DisplayObject*> DotsPicture::preparePalette(Container& colors, const DotsBoard& rules) {
    std::vector<DisplayObject*> shown;
    // Every button is reset first, so that visibility, fading or a disabled mouse set earlier does
    // not carry over.
    for (int n = 1; n <= kPaletteButtons; ++n) {
        DisplayObject* button = colors.getChildByName("color" + std::to_string(n));
        if (!button) continue;
        button->setVisible(false);
        button->setAlpha(1);
        button->setMouseEnabled(true);
    }
    for (int n = 1; n <= rules.pickableNumbers(); ++n) {
        DisplayObject* button = colors.getChildByName("color" + std::to_string(n));
        // Ending at the first missing button keeps the list in step with the numbers: entry 0 is
        // number 1, entry 1 is number 2.
        if (!button) break;
        button->setVisible(true);
        if (DisplayObject* disc = part(button, "bg")) {
            disc->setTint(Color::fromRgb(rules.colourOf(n)));
            disc->setMouseEnabled(false);
        }
        shown.push_back(button);
    }
    return shown;
}

}  // namespace pintalo::dots
