/*
 * Turns the text of an SVG document into a Package of immutable symbol definitions, with one
 * definition for each symbol that has an id, each group that stands as a clip, and the root. The
 * reader first settles the viewport and frame rate, then collects ids, then builds every symbol
 * and the root through the same recursive visit, and at the end breaks loops and caps nesting and
 * size. During a visit, drawing elements gather in a run that becomes one placement as soon as
 * something with a placement of its own follows, which keeps document order. Bad input inside a
 * readable document is reported and left out or replaced by a default; a null package comes from a
 * file that cannot be read or a document that is not SVG.
 */
#include "platform/assets/PackageReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/assets/GradientTable.h"
#include "platform/assets/PackageDiagnostics.h"
#include "platform/assets/PlacementAttributes.h"
#include "platform/assets/SvgElement.h"
#include "platform/assets/SvgPath.h"
#include "platform/assets/SvgScanner.h"
#include "platform/assets/SvgTransform.h"
#include "platform/i18n/Translations.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

// Elements nested deeper than this inside one clip are skipped.
constexpr int kMaxDepth = 64;
// A clip whose nested clips would make more objects than this loses nested clips.
constexpr size_t kMaxObjectsPerClip = 50000;
// Also the rate when data-fps is out of range or unreadable. The message for that case in read()
// spells out the 24, so the two must change together.
constexpr double kDefaultFrameRate = 24;
// The app font's ascent in font sizes (Quicksand's line starts one size above its baseline):
// a text field's top sits this far above the SVG baseline.
constexpr double kAscent = 1.0;

using Op = PathCommand::Op;

// Must match the branches of geometry(), which treats a shape it does not test for by name as a
// list of points. A name added here alone would be read as a polyline.
bool isShape(std::string_view n) {
    return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" ||
           n == "polygon";
}
// Elements that carry no drawing and are passed over without a word.
bool isQuietlySkipped(std::string_view n) {
    // Skipping applies to the drawing pass only: collect() walks the whole tree on its own and
    // still finds symbols and gradients inside or under these elements.
    return n == "defs" || n == "symbol" || n == "linearGradient" || n == "radialGradient" || n == "title" ||
           n == "desc" || n == "metadata";
}

// Numbers that overflowed (a transform of 1e300 scaled again) would poison drawing and hit
// tests downstream; elements that produce them are left out.
bool finite(double v) { return std::isfinite(v); }
bool finite(Point p) { return finite(p.x) && finite(p.y); }
// One infinite or NaN entry is enough to fail. visit() tests the combined matrix, so an overflow
// that arises only from multiplying nested transforms is caught too.
bool finite(const Matrix& m) {
    return finite(m.a) && finite(m.b) && finite(m.c) && finite(m.d) && finite(m.tx) && finite(m.ty);
}
bool finite(const PlacementKey& k) {
    return finite(k.x) && finite(k.y) && finite(k.scaleX) && finite(k.scaleY) && finite(k.rotation) && finite(k.alpha);
}
bool finite(const Paint& p) {
    return finite(p.p1) && finite(p.p2) && finite(p.radius) && finite(p.gradientTransform);
}

// What a child element asks of its clip's timeline.
struct PlacementAttrs {
    std::string name;
    // Kept apart from the name because data-name="" also counts as named: such a group still
    // becomes a clip of its own and such a text a text field.
    bool named = false;
    ViewSpan span;
    // Empty means that the child has one key, made from its own transform and opacity; see
    // makePlacement().
    std::vector<KeyAttributes> keys;
    bool hidden = false;
    bool input = true;
    bool any = false;  // some placement attribute was given: the element stands alone
};

// The state passed down through plain groups inside one clip.
struct Context {
    Matrix matrix;  // to the clip's coordinates
    InheritedStyle style;
    // Opacity multiplies on the way down where style properties are replaced, hence a field
    // outside the style: a path of 0.5 in a plain group of 0.5 ends up at 0.25.
    double opacity = 1;  // product of plain groups' opacities
    // Counts groups only. A group that becomes a clip carries the count on, while a symbol starts
    // again at 0 however deep its definition stands.
    int depth = 0;
};

// One element of a drawing, with everything it inherited.
struct Leaf {
    pugi::xml_node node;
    Matrix matrix;
    InheritedStyle style;
    double opacity = 1;
};

// A clip under construction. Call flush() before adding a placement to def and again after the
// last child; otherwise the waiting leaves land behind later siblings or are lost.
struct ClipBuild {
    SymbolDef& def;
    std::vector<Leaf> run;  // consecutive drawing elements not yet placed
};

// Reads one document, once. Nodes kept in maps and leaves are handles into doc_, and the keys of
// paths_ point at its attribute text, so doc_ must neither change nor go away while the reader
// works.
class SvgPackageReader {
public:
    // diag_ is built from name_, which works because name_ is declared before it; the parameter
    // has been moved from by then.
    SvgPackageReader(std::string name, std::string_view text) : name_(std::move(name)), text_(text), diag_(name_, text) {}

    std::shared_ptr<Package> read();

private:
    bool parseDocument();
    void collect(pugi::xml_node root);
    void buildSymbol(pugi::xml_node node, SymbolDef& def);
    InheritedStyle styleDownTo(pugi::xml_node node);

    void visitChildren(pugi::xml_node parent, const Context& ctx, ClipBuild& build);
    void visit(pugi::xml_node node, const Context& ctx, ClipBuild& build);
    void placeUse(pugi::xml_node node, const Matrix& m, double alpha, const PlacementAttrs& pa, ClipBuild& build);
    void placeGroupClip(pugi::xml_node node, const Matrix& m, const InheritedStyle& style, double alpha,
                        const PlacementAttrs& pa, ClipBuild& build, int depth);
    void placeText(const Leaf& leaf, const PlacementAttrs& pa, ClipBuild& build);
    void placeDrawing(std::vector<Leaf> leaves, const PlacementAttrs* pa, ClipBuild& build);
    void flush(ClipBuild& build);
    void collectLeaves(pugi::xml_node parent, const Context& ctx, std::vector<Leaf>& out);
    bool isPureDrawing(pugi::xml_node node, int depth) const;

    PlacementAttrs placementAttrs(pugi::xml_node node);
    Placement makePlacement(const PlacementAttrs& pa, const PlacementKey& base);
    PlacementKey keyFor(const Matrix& m, double alpha, pugi::xml_node node);
    Matrix transformOf(pugi::xml_node node);
    double number(pugi::xml_node node, const char* attr, Axis axis, double fallback, double fontSize = 16);

    void addLeaf(Graphics& g, const Leaf& leaf, const Matrix& bake);
    std::vector<PathCommand> geometry(const Leaf& leaf);
    Paint resolvePaint(const PaintSource& paint, double opacity, const InheritedStyle& style, const Rect& box,
                       const Matrix& bake, pugi::xml_node node);
    std::string textContent(pugi::xml_node node, pugi::xml_node& firstSpan) const;
    TextItem textItem(const Leaf& leaf);

    void removeCycles();
    void limitNesting();
    void limitSizes();

    std::shared_ptr<SymbolDef> newDef(std::string name);

    std::string name_;
    // A view, not a copy: the caller's buffer has to outlive the reader.
    std::string_view text_;
    PackageDiagnostics diag_;
    pugi::xml_document doc_;
    pugi::xml_node svg_;
    Rect viewport_{0, 0, 0, 0};
    double frameRate_ = kDefaultFrameRate;
    // One object for the package and every definition made by newDef(), so that marking the
    // package unloaded is seen by all of them at once.
    std::shared_ptr<PackageLife> life_ = std::make_shared<PackageLife>();
    // A pointer because the table needs the viewport, which read() knows only after looking at the
    // root element.
    std::unique_ptr<GradientTable> gradients_;
    std::map<std::string, pugi::xml_node> symbolNodes_;
    // Has the same keys as symbolNodes_. collect() makes every definition, still empty, before any
    // is built, so a <use> can point at a symbol that comes later in the document, or at the one
    // it stands in.
    std::map<std::string, std::shared_ptr<SymbolDef>> symbols_;
    // Serves only to word the message when a <use> names something that exists but is not a
    // symbol.
    std::set<std::string> otherIds_;
    // The closing passes look definitions up through this list. One that was not made by newDef()
    // would be missing from their tables and give them a null pointer to walk.
    std::vector<std::shared_ptr<SymbolDef>> allDefs_;  // named, anonymous and the root
    // Path data already read, by its text in the document: a drawing placed again (a
    // picture and its thumbnail) is read once.
    std::unordered_map<std::string_view, PathData> paths_;
};

// The frame rate is copied in at this moment, so read() has to settle data-fps before collect() or
// the root calls this.
std::shared_ptr<SymbolDef> SvgPackageReader::newDef(std::string name) {
    auto def = std::make_shared<SymbolDef>();
    def->name = std::move(name);
    def->frameRate = frameRate_;
    def->package = life_;
    allDefs_.push_back(def);
    return def;
}

bool SvgPackageReader::parseDocument() {
    // pugixml's default flags drop text nodes that are nothing but white space; textContent()
    // makes up for that between tspans. load_buffer copies the text, so the tree does not depend
    // on text_.
    pugi::xml_parse_result result =
        doc_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        diag_.report(std::string("not a readable SVG document: ") + result.description() + " at line " +
                     std::to_string(diag_.lineOf(result.offset)));
        return false;
    }
    svg_ = doc_.document_element();
    if (svgLocalName(svg_) != "svg") {
        diag_.report(std::string("not an SVG document: the root element is <") + svg_.name() + ">");
        return false;
    }
    return true;
}

// The order of the steps matters: lengths need the viewport, new definitions need the frame rate,
// and building needs all ids known. Once the document is accepted, nothing later makes this return
// null.
std::shared_ptr<Package> SvgPackageReader::read() {
    if (!parseDocument()) return nullptr;

    // The viewport: the viewBox, else width and height.
    Rect none{0, 0, 0, 0};
    // Stays the identity without a usable viewBox, so that the root clip then has the document's
    // own coordinates.
    Matrix rootMatrix;
    bool haveViewBox = false;
    if (auto vb = svg_.attribute("viewBox")) {
        SvgScanner s(vb.value());
        double v[4];
        int n = 0;
        s.skipSpaces();
        for (; n < 4; ++n) {
            auto num = s.number();
            if (!num) break;
            v[n] = *num;
            s.skipSeparators();
        }
        // All four numbers, a positive size and nothing after them are required. With "10 20 300
        // 200" the viewport is 300 by 200 and the root is shifted by (-10, -20), so that the
        // document's point (10, 20) lands at the root clip's origin.
        if (n == 4 && v[2] > 0 && v[3] > 0 && s.atEnd()) {
            viewport_ = {v[0], v[1], v[2], v[3]};
            rootMatrix = Matrix::translation(-v[0], -v[1]);
            haveViewBox = true;
        } else {
            diag_.report(std::string("unreadable viewBox '") + vb.value() + "'", svg_);
        }
    }
    if (!haveViewBox) {
        // No viewport exists yet to measure relative lengths against, so an empty one is passed.
        // An unreadable length counts as 0 and a negative one is raised to 0.
        viewport_.width = std::max(0.0, parseLength(svg_.attribute("width").value(), Axis::X, none).value_or(0));
        viewport_.height = std::max(0.0, parseLength(svg_.attribute("height").value(), Axis::Y, none).value_or(0));
    }
    if (auto fps = svg_.attribute("data-fps")) {
        auto v = parseNumber(fps.value());
        // Accepts rates above 0 and up to 1000; anything else keeps the default and is reported.
        if (v && *v > 0 && *v <= 1000) frameRate_ = *v;
        else diag_.report(std::string("data-fps '") + fps.value() + "' is not a frame rate; using 24", svg_);
    }
    gradients_ = std::make_unique<GradientTable>(diag_, viewport_);
    collect(svg_);

    auto root = newDef(name_);
    if (auto views = svg_.attribute("data-views")) {
        if (auto n = parseViewCount(views.value())) root->numViews = *n;
        else diag_.report(std::string("data-views '") + views.value() + "' on <svg> is not a view count", svg_);
    }
    // Exactly "true" switches these on. Other spellings, such as "1" or "TRUE", leave them off
    // without a message.
    root->autoplay = std::string_view(svg_.attribute("data-autoplay").value()) == "true";
    root->loop = std::string_view(svg_.attribute("data-loop").value()) == "true";

    for (auto& [id, node] : symbolNodes_) buildSymbol(node, *symbols_[id]);

    Context ctx;
    ctx.matrix = rootMatrix;
    ctx.style = styleDownTo(svg_);
    ClipBuild build{*root, {}};
    visitChildren(svg_, ctx, build);
    // Places the drawing that follows the last separately placed child; nothing else would pick it
    // up.
    flush(build);

    // Loops go first, because the two limits finish a clip only after the clips nested in it,
    // which would never come about in a loop. Sizes come last, so that they count what the nesting
    // limit has left.
    removeCycles();
    limitNesting();
    limitSizes();

    // Only symbols with an id can be asked for by name. Clips made from groups have no entry here
    // and stay alive through the placements that use them.
    std::map<std::string, std::shared_ptr<const SymbolDef>> named(symbols_.begin(), symbols_.end());
    return std::make_shared<Package>(name_, frameRate_, root, std::move(named), life_, viewport_);
}

// Finds the symbols and gradients by id, anywhere in the document.
void SvgPackageReader::collect(pugi::xml_node root) {
    // Uses a stack of its own instead of recursion, so that a very deep document cannot exhaust
    // the thread's stack.
    std::vector<std::pair<pugi::xml_node, int>> stack{{root, 0}};
    while (!stack.empty()) {
        // A copy, not a reference: the entry is popped on the next line.
        auto [node, depth] = stack.back();
        stack.pop_back();
        std::string_view n = svgLocalName(node);
        std::string id = node.attribute("id").value();
        // A symbol without an id cannot be referred to and is never built.
        if (!id.empty()) {
            if (n == "symbol") {
                // Elements come up in document order, which is what makes the kept definition the
                // first one in the file.
                if (symbolNodes_.count(id)) {
                    diag_.report("symbol '" + id + "' is defined twice; the first one counts", node);
                } else {
                    symbolNodes_[id] = node;
                    symbols_[id] = newDef(id);
                }
            } else if (n == "linearGradient" || n == "radialGradient") {
                gradients_->add(id, node);
            } else {
                otherIds_.insert(id);
            }
        }
        // The bound is 4 * 64 = 256 levels: an element at depth 256 is still looked at, but ids
        // below it are not found.
        if (depth >= 4 * kMaxDepth) continue;  // the drawing pass reports the depth
        // Children in reverse, so that the stack visits them in document order.
        std::vector<pugi::xml_node> children;
        for (pugi::xml_node c : node.children())
            if (c.type() == pugi::node_element) children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, depth + 1});
    }
}

// The properties a symbol inherits: those of the elements around its definition.
InheritedStyle SvgPackageReader::styleDownTo(pugi::xml_node node) {
    // Collected from the node upwards and then applied from the outermost element inwards, so that
    // a nearer declaration replaces a farther one.
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) chain.push_back(n);
    InheritedStyle style;
    // Filled because applyDeclarations() needs somewhere to put them; nothing is reported from
    // here.
    std::vector<std::string> problems;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) applyDeclarations(style, declarationsOf(*it), problems);
    // A symbol defined inside something that is not displayed must still be built, since it shows
    // where it is placed and not where it is defined.
    style.display = true;
    return style;
}

// Builds into a definition that other clips may already refer to, so it fills the object in place
// and must not replace it. The symbol's content starts from an identity matrix and full opacity.
void SvgPackageReader::buildSymbol(pugi::xml_node node, SymbolDef& def) {
    if (auto views = node.attribute("data-views")) {
        if (auto n = parseViewCount(views.value())) def.numViews = *n;
        else diag_.report("symbol '" + def.name + "': data-views '" + views.value() + "' is not a view count", node);
    }
    def.autoplay = std::string_view(node.attribute("data-autoplay").value()) == "true";
    def.loop = std::string_view(node.attribute("data-loop").value()) == "true";
    Context ctx;
    ctx.style = styleDownTo(node);
    ClipBuild build{def, {}};
    visitChildren(node, ctx, build);
    flush(build);
}

void SvgPackageReader::visitChildren(pugi::xml_node parent, const Context& ctx, ClipBuild& build) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) visit(child, ctx, build);
}

// An unreadable transform counts as none: the element is still drawn, at its parent's coordinates.
Matrix SvgPackageReader::transformOf(pugi::xml_node node) {
    pugi::xml_attribute t = node.attribute("transform");
    if (!t) return {};
    if (auto m = parseTransform(t.value())) return *m;
    diag_.report(std::string("unreadable transform '") + t.value() + "' ignored", node);
    return {};
}

// A missing attribute gives the fallback silently, an unreadable one gives it with a message. A
// length is read relative to the given axis of the viewport.
double SvgPackageReader::number(pugi::xml_node node, const char* attr, Axis axis, double fallback, double fontSize) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) return fallback;
    // Lists (text's per-glyph x="1 2 3") count by their first entry.
    std::string_view v = trimSpaces(a.value());
    size_t cut = v.find_first_of(" ,\t\n\r");
    if (cut != std::string_view::npos) v = v.substr(0, cut);
    if (auto n = parseLength(v, axis, viewport_, fontSize)) return *n;
    diag_.report(std::string("<") + node.name() + "> " + attr + "='" + a.value() + "' is not a length", node);
    return fallback;
}

// The presence of an attribute sets any, even when its value is unreadable, so data-views with a
// bad value still takes the element out of the running drawing.
PlacementAttrs SvgPackageReader::placementAttrs(pugi::xml_node node) {
    PlacementAttrs pa;
    if (auto a = node.attribute("data-name")) {
        pa.name = a.value();
        pa.named = true;
        pa.any = true;
    }
    if (auto a = node.attribute("data-views")) {
        pa.any = true;
        if (auto span = parseViewSpan(a.value())) pa.span = *span;
        else diag_.report(std::string("data-views '") + a.value() + "' is not a span of views; the child stays in all views", node);
    }
    if (auto a = node.attribute("data-keys")) {
        pa.any = true;
        KeyList keys = parseKeys(a.value());
        // One error discards the whole key list, and the child then stands still at its own
        // transform.
        if (keys.error.empty()) pa.keys = std::move(keys.keys);
        else diag_.report("data-keys ignored: " + keys.error, node);
    }
    if (auto a = node.attribute("data-hidden")) {
        pa.any = true;
        pa.hidden = std::string_view(a.value()) == "true";
    }
    if (auto a = node.attribute("data-input")) {
        pa.any = true;
        // Input is on unless the value is exactly "false", whereas data-hidden acts only on
        // exactly "true"; an odd value therefore leaves the child visible and taking input.
        pa.input = std::string_view(a.value()) != "false";
    }
    return pa;
}

// The base key holds the element's own transform and opacity. Without data-keys it becomes the
// only key, set at the first view of the span; with them, resolveKeys() works the list out against
// it. The caller still has to fill in the symbol, drawing or text.
Placement SvgPackageReader::makePlacement(const PlacementAttrs& pa, const PlacementKey& base) {
    Placement p;
    p.name = pa.name;
    p.firstView = pa.span.first;
    p.lastView = pa.span.last;
    p.visible = !pa.hidden;
    p.mouseEnabled = pa.input;
    if (pa.keys.empty()) {
        PlacementKey k = base;
        k.view = pa.span.first;
        p.keys.push_back(k);
    } else {
        p.keys = resolveKeys(pa.keys, base);
    }
    // Checked after the keys are resolved, since a key can overflow where the base did not. One
    // bad key replaces the whole list by a single default key, and the child keeps its name, span
    // and flags.
    if (!std::all_of(p.keys.begin(), p.keys.end(), [](const PlacementKey& k) { return finite(k); })) {
        diag_.report("placement or keys beyond any size; the child stands at its parent's origin");
        p.keys.assign(1, PlacementKey{pa.span.first});
    }
    return p;
}

// A placement stores position, scales and rotation, which cannot express skew. decompose() gives
// nothing for a skewed matrix, and the skew is then dropped.
PlacementKey SvgPackageReader::keyFor(const Matrix& m, double alpha, pugi::xml_node node) {
    auto d = decompose(m);
    if (!d) {
        // The node's offset in the document is part of the key, so each skewed element gets one
        // line of its own instead of one line for the whole document.
        diag_.reportOnce("skew:" + std::to_string(node.offset_debug()),
                         std::string("<") + node.name() + "> is skewed; a clip keeps only its position, scale and rotation",
                         node);
        d = decomposeDroppingSkew(m);
    }
    PlacementKey k;
    k.x = d->x;
    k.y = d->y;
    k.scaleX = d->scaleX;
    k.scaleY = d->scaleY;
    k.rotation = d->rotation;
    k.alpha = alpha;
    return k;
}

// Sorts one element into the clip being built. A path, then a group with a data-name, then another
// path give three placements: a drawing, a clip, a drawing. Without the data-name and other
// placement attributes, the group's shapes would join both paths in a single drawing.
void SvgPackageReader::visit(pugi::xml_node node, const Context& ctx, ClipBuild& build) {
    std::string_view n = svgLocalName(node);
    if (n.empty() || isQuietlySkipped(n)) return;
    bool group = n == "g" || n == "a";
    if (!group && n != "use" && n != "text" && !isShape(n)) {
        diag_.reportOnce("element:" + std::string(n), "unknown element <" + std::string(n) + "> skipped", node);
        return;
    }
    if (ctx.depth >= kMaxDepth) {
        diag_.reportOnce("depth", "elements nested more than " + std::to_string(kMaxDepth) + " deep are skipped", node);
        return;
    }
    InheritedStyle style = ctx.style;
    std::vector<std::string> problems;
    Declarations decls = declarationsOf(node);
    applyDeclarations(style, decls, problems);
    for (const auto& p : problems) diag_.report("unreadable " + p + " ignored", node);
    // Returns before the placement attributes are read, so an element with display none makes no
    // placement, not even a named one. Invisible elements do go on, because a child may turn
    // visibility back on.
    if (!style.display) return;
    double opacity = 1;
    if (auto o = decls.get("opacity")) {
        if (auto v = parseOpacity(*o)) opacity = *v;
        else diag_.report("unreadable opacity '" + std::string(*o) + "' ignored", node);
    }
    // The parent's matrix stands on the left, so the element's own transform applies first.
    Matrix m = ctx.matrix * transformOf(node);
    // The offset of a <use> is innermost: with transform="scale(2)" and x="10" the symbol's origin
    // lands at 20, not at 10.
    if (n == "use") m = m * Matrix::translation(number(node, "x", Axis::X, 0), number(node, "y", Axis::Y, 0));
    if (!finite(m)) {
        diag_.report(std::string("<") + node.name() + "> is transformed beyond any size; skipped", node);
        return;
    }
    PlacementAttrs pa = placementAttrs(node);

    if (n == "use") {
        placeUse(node, m, ctx.opacity * opacity, pa, build);
        return;
    }
    if (group) {
        // A group with placement attributes becomes a clip if it is named or holds something that
        // is placed on its own. Otherwise one drawing is enough: a group with data-views and
        // nothing but paths inside is placed as a single drawing with that span.
        if (pa.any && (pa.named || !isPureDrawing(node, 0))) {
            placeGroupClip(node, m, style, ctx.opacity * opacity, pa, build, ctx.depth);
            return;
        }
        Context inner{m, style, ctx.opacity * opacity, ctx.depth + 1};
        if (!pa.any) {
            visitChildren(node, inner, build);  // plain grouping: part of the running drawing
            return;
        }
        // Whatever stands before the group has to be placed ahead of it.
        flush(build);
        std::vector<Leaf> leaves;
        collectLeaves(node, inner, leaves);
        placeDrawing(std::move(leaves), &pa, build);
        return;
    }
    Leaf leaf{node, m, style, ctx.opacity * opacity};
    // Only a named text becomes a text field. A text with, say, data-views alone is drawn as part
    // of a drawing that has that span.
    if (n == "text" && pa.named) {
        flush(build);
        placeText(leaf, pa, build);
    } else if (pa.any) {
        flush(build);
        placeDrawing({leaf}, &pa, build);
    } else {
        build.run.push_back(std::move(leaf));
    }
}

// Flattens a group that isPureDrawing() accepted. It filters elements the way visit() does, except
// that <use> has no case here because that test has ruled it out; a new kind of element has to be
// added in all three places.
void SvgPackageReader::collectLeaves(pugi::xml_node parent, const Context& ctx, std::vector<Leaf>& out) {
    for (pugi::xml_node node : parent.children()) {
        if (node.type() != pugi::node_element) continue;
        std::string_view n = svgLocalName(node);
        if (n.empty() || isQuietlySkipped(n)) continue;
        if (ctx.depth >= kMaxDepth) {
            diag_.reportOnce("depth", "elements nested more than " + std::to_string(kMaxDepth) + " deep are skipped", node);
            continue;
        }
        bool group = n == "g" || n == "a";
        if (!group && n != "text" && !isShape(n)) {
            diag_.reportOnce("element:" + std::string(n), "unknown element <" + std::string(n) + "> skipped", node);
            continue;
        }
        InheritedStyle style = ctx.style;
        std::vector<std::string> problems;
        Declarations decls = declarationsOf(node);
        applyDeclarations(style, decls, problems);
        for (const auto& p : problems) diag_.report("unreadable " + p + " ignored", node);
        if (!style.display) continue;
        double opacity = parseOpacity(decls.get("opacity").value_or("1")).value_or(1);
        Matrix m = ctx.matrix * transformOf(node);
        if (!finite(m)) {
            diag_.report(std::string("<") + node.name() + "> is transformed beyond any size; skipped", node);
            continue;
        }
        // Groups leave nothing behind but their effect on matrix, style and opacity; only texts
        // and shapes become leaves.
        if (group) collectLeaves(node, {m, style, ctx.opacity * opacity, ctx.depth + 1}, out);
        else out.push_back({node, m, std::move(style), ctx.opacity * opacity});
    }
}

// Whether a group holds only drawing: no symbol instances and no child with a name, span,
// keys or input flag of its own.
bool SvgPackageReader::isPureDrawing(pugi::xml_node node, int depth) const {
    // Bounds the recursion. The answer does not matter this deep, because collectLeaves() stops at
    // the same bound, counted from at least as far out, and skips what lies below.
    if (depth > kMaxDepth) return true;
    for (pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view n = svgLocalName(c);
        if (n == "use") return false;
        // Elements that the drawing pass would skip do not count against the group, and nothing
        // inside them is looked at.
        if (n != "g" && n != "a" && n != "text" && !isShape(n)) continue;
        for (const char* a : {"data-name", "data-views", "data-keys", "data-hidden", "data-input"})
            if (c.attribute(a)) return false;
        if ((n == "g" || n == "a") && !isPureDrawing(c, depth + 1)) return false;
    }
    return true;
}

// The symbol may still be empty here, as only the pointer is stored. The style around the <use> is
// not handed on: a symbol takes its inherited properties from where it is defined, and its one
// definition is shared by all its instances.
void SvgPackageReader::placeUse(pugi::xml_node node, const Matrix& m, double alpha, const PlacementAttrs& pa,
                                ClipBuild& build) {
    flush(build);
    std::string id = hrefTarget(node);
    auto it = symbols_.find(id);
    if (it == symbols_.end()) {
        if (id.empty())
            diag_.report("<use> without a reference skipped", node);
        else if (otherIds_.count(id) || gradients_->has(id))
            diag_.report("<use> of '" + id + "', which is not a symbol, skipped", node);
        else
            diag_.report("<use> of missing symbol '" + id + "' skipped", node);
        return;
    }
    Placement p = makePlacement(pa, keyFor(m, alpha, node));
    p.symbol = it->second;
    build.def.placements.push_back(std::move(p));
}

// The group's data-views is the span of this child in its parent and does not set the number of
// views of the new clip.
void SvgPackageReader::placeGroupClip(pugi::xml_node node, const Matrix& m, const InheritedStyle& style, double alpha,
                                      const PlacementAttrs& pa, ClipBuild& build, int depth) {
    flush(build);
    auto def = newDef("");
    Context inner;
    inner.style = style;
    inner.depth = depth + 1;
    PlacementKey base;
    // Without skew the whole matrix goes into the key and the content keeps the group's own
    // coordinates: for translate(30, 0) the clip stands at x 30, and a key that rotates it turns
    // it about the group's origin.
    if (decompose(m)) {
        base = keyFor(m, alpha, node);
    } else {
        // A skewed group keeps its skew in its drawings; its reference point is the parent's origin.
        inner.matrix = m;
        // In both cases the opacity goes into the key and inner.opacity stays 1; passing it to the
        // content as well would apply it twice.
        base.alpha = alpha;
    }
    ClipBuild sub{*def, {}};
    visitChildren(node, inner, sub);
    flush(sub);
    Placement p = makePlacement(pa, base);
    p.symbol = def;
    build.def.placements.push_back(std::move(p));
}

void SvgPackageReader::flush(ClipBuild& build) {
    if (build.run.empty()) return;
    // The run is taken out before it is placed, so that the same leaves cannot be placed a second
    // time.
    std::vector<Leaf> leaves = std::move(build.run);
    build.run.clear();
    placeDrawing(std::move(leaves), nullptr, build);
}

// Makes one placement from the leaves; a null pa marks a plain run without attributes.
void SvgPackageReader::placeDrawing(std::vector<Leaf> leaves, const PlacementAttrs* pa, ClipBuild& build) {
    // When every element shares one skew-free transform, the drawing keeps it as its placement
    // (so strokes scale exactly and keys turn about its origin); otherwise transforms are baked
    // into the coordinates.
    bool shared = !leaves.empty();
    // Exact equality is meant. Two paths in a group with translate(5, 5) share their matrix; give
    // one of them a further transform and both are baked instead, with the placement left at the
    // origin.
    for (const auto& l : leaves) shared = shared && l.matrix == leaves.front().matrix;
    std::optional<Decomposition> d;
    if (shared) d = decompose(leaves.front().matrix);
    PlacementKey base;
    if (d) {
        base.x = d->x;
        base.y = d->y;
        base.scaleX = d->scaleX;
        base.scaleY = d->scaleY;
        base.rotation = d->rotation;
    }
    auto g = std::make_shared<Graphics>();
    // The matrix is either in the placement or in the coordinates, never in both. Opacity stays
    // with each item, so the base key keeps its default alpha.
    for (const auto& l : leaves) addLeaf(*g, l, d ? Matrix{} : l.matrix);
    // A plain run that draws nothing leaves no trace, but an element with placement attributes
    // keeps its placement even when its drawing is empty.
    if (g->empty() && !pa) return;
    Placement p = makePlacement(pa ? *pa : PlacementAttrs{}, base);
    p.drawing = std::move(g);
    build.def.placements.push_back(std::move(p));
}

// With a baseline at y 40 and a font size of 20 the field's top is placed at 40 - 1.0 * 20 = 20,
// in the text's own coordinates. The size is the one textItem() returns, after any reduction for a
// translation.
void SvgPackageReader::placeText(const Leaf& leaf, const PlacementAttrs& pa, ClipBuild& build) {
    TextItem item = textItem(leaf);
    auto def = std::make_shared<TextDef>();
    def->text = item.text;
    def->size = item.fontSize;
    def->bold = item.bold;
    def->color = item.color;
    def->align = item.anchor == TextItem::Anchor::Middle ? TextDef::Align::Center
                 : item.anchor == TextItem::Anchor::End  ? TextDef::Align::Right
                                                         : TextDef::Align::Left;
    // A text field's origin is the top of its line, where SVG gives the baseline.
    Matrix m = leaf.matrix * Matrix::translation(item.position.x, item.position.y - kAscent * item.fontSize);
    // An invisible text has an item opacity of 0, so the field exists under its name but starts
    // with alpha 0.
    Placement p = makePlacement(pa, keyFor(m, leaf.opacity * item.opacity, leaf.node));
    p.text = std::move(def);
    build.def.placements.push_back(std::move(p));
}

// Returns the text with white space tidied, and sets firstSpan to the first tspan met, leaving it
// null if there is none.
std::string SvgPackageReader::textContent(pugi::xml_node node, pugi::xml_node& firstSpan) const {
    std::string raw;
    // Depth-first, in document order, through tspans.
    std::function<void(pugi::xml_node, int)> walk = [&](pugi::xml_node n, int depth) {
        if (depth > 8) return;
        for (pugi::xml_node c : n.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                raw += c.value();
            } else if (c.type() == pugi::node_element && svgLocalName(c) == "tspan") {
                if (!firstSpan) firstSpan = c;
                // Keeps the words of neighbouring tspans apart, as the parser drops the white
                // space between them. A space too many does no harm, since runs are collapsed
                // below.
                if (!raw.empty()) raw += ' ';
                walk(c, depth + 1);
            }
        }
    };
    walk(node, 0);
    // White space as SVG treats it by default: runs become one space, none at the ends.
    std::string out;
    for (char c : raw) {
        bool space = isSvgSpace(c);
        // Leading spaces and repeats are dropped here, a trailing one after the loop: "  Hello\n
        // world " becomes "Hello world".
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Gives the text in its own coordinates. The transform and the opacity of the surrounding groups
// are left to the caller, and both addLeaf() and placeText() rely on this.
TextItem SvgPackageReader::textItem(const Leaf& leaf) {
    pugi::xml_node span;
    TextItem t;
    const std::string english = textContent(leaf.node, span);
    InheritedStyle style = leaf.style;
    if (span) {
        // Editors often keep the font on the first tspan; it counts for the whole text.
        std::vector<std::string> problems;
        applyDeclarations(style, declarationsOf(span), problems);
    }
    // The position comes from the <text> itself if it has an x or a y, or if there is no tspan;
    // otherwise from the first tspan. The two are not mixed.
    pugi::xml_node at = leaf.node.attribute("x") || leaf.node.attribute("y") || !span ? leaf.node : span;
    t.position = {number(at, "x", Axis::X, 0, style.fontSize), number(at, "y", Axis::Y, 0, style.fontSize)};
    t.fontSize = style.fontSize;
    t.bold = style.bold;
    t.anchor = style.anchor;
    // Black is what remains when a gradient gives no colour and there is no fallback colour
    // either.
    Color c{0, 0, 0, 1};
    const PaintSource& fill = style.fill;
    if (fill.kind == PaintSource::Kind::Color) c = fill.color;
    else if (fill.kind == PaintSource::Kind::CurrentColor) c = style.color;
    else if (fill.kind == PaintSource::Kind::Url) {
        // Text takes one colour: the gradient's first stop.
        auto p = gradients_->paint(fill.url, 1, {0, 0, 1, 1}, {});
        if (p && p->kind == Paint::Kind::Solid) c = p->color;
        else if (p && !p->stops.empty()) c = p->stops.front().color;
        else if (fill.hasFallback && !fill.fallbackNone) c = fill.fallback;
    } else {
        // No fill: addLeaf() then leaves the text out, while placeText() still makes a field with
        // a transparent colour.
        c.a = 0;
    }
    c.a *= style.fillOpacity;
    t.color = c;
    t.opacity = style.visible ? 1 : 0;
    // A package's text is shown in the language of the run; its English text is the message
    // id. A translation never takes more room than the English did: a wider one is set
    // smaller, so that it stays inside whatever the English was fitted to.
    t.text = tr(english);
    // Untranslated text skips the measuring.
    if (t.text != english) {
        const TextMeasurer& measurer = TextMeasurer::current();
        const double englishWidth = measurer.measure(english, t.fontFamily, t.fontSize, t.bold, 0).width;
        const double width = measurer.measure(t.text, t.fontFamily, t.fontSize, t.bold, 0).width;
        // English 100 wide against a translation 125 wide at size 20 gives 20 * 100 / 125 = 16.
        // The width test also avoids dividing by zero, and shorter translations keep their size.
        if (englishWidth > 0 && width > englishWidth) t.fontSize *= englishWidth / width;
    }
    return t;
}

// An empty Paint means that nothing is drawn. For a reference the order is the gradient, then the
// fallback colour, then nothing. The box is the path's before baking, and bake is passed along so
// that the gradient follows the baked coordinates.
Paint SvgPackageReader::resolvePaint(const PaintSource& paint, double opacity, const InheritedStyle& style, const Rect& box,
                                     const Matrix& bake, pugi::xml_node node) {
    switch (paint.kind) {
        case PaintSource::Kind::None:
            return {};
        case PaintSource::Kind::Color: {
            Color c = paint.color;
            c.a *= opacity;
            return Paint::solid(c);
        }
        case PaintSource::Kind::CurrentColor: {
            Color c = style.color;
            c.a *= opacity;
            return Paint::solid(c);
        }
        case PaintSource::Kind::Url:
            break;
    }
    if (auto p = gradients_->paint(paint.url, opacity, box, bake)) return *p;
    // A gradient that exists but yields no paint gets no message here; only a missing one does,
    // once per id.
    if (!gradients_->has(paint.url))
        diag_.reportOnce("paint:" + paint.url, "paint refers to missing gradient '" + paint.url + "'", node);
    if (paint.hasFallback && !paint.fallbackNone) {
        Color c = paint.fallback;
        c.a *= opacity;
        return Paint::solid(c);
    }
    return {};
}

// Returns the outline in the element's own coordinates, before any transform. An empty result
// means there is nothing to draw.
std::vector<PathCommand> SvgPackageReader::geometry(const Leaf& leaf) {
    pugi::xml_node node = leaf.node;
    std::string_view n = svgLocalName(node);
    std::vector<PathCommand> c;
    auto num = [&](const char* attr, Axis axis) { return number(node, attr, axis, 0); };
    if (n == "path") {
        const std::string_view d = node.attribute("d").value();
        auto known = paths_.find(d);
        if (known == paths_.end()) known = paths_.emplace(d, parsePathData(d)).first;
        const PathData& data = known->second;
        if (!data.error.empty()) diag_.report("path data: " + data.error, node);
        // Returned by value on purpose: addLeaf() transforms its commands in place, and the stored
        // ones must stay as read for the next use. Commands that came with an error are used as
        // well.
        return data.commands;
    }
    if (n == "rect") {
        double x = num("x", Axis::X), y = num("y", Axis::Y), w = num("width", Axis::X), h = num("height", Axis::Y);
        if (w < 0 || h < 0) diag_.report("<rect> with a negative size skipped", node);
        // Written as a negated test so that NaN is rejected too. A size of zero draws nothing and
        // is not reported.
        if (!(w > 0 && h > 0)) return c;
        bool hasRx = node.attribute("rx"), hasRy = node.attribute("ry");
        double rx = hasRx ? num("rx", Axis::X) : 0, ry = hasRy ? num("ry", Axis::Y) : 0;
        // One radius given stands for both. Each is then held to half the side, so an rx of 80 on
        // a width of 100 becomes 50.
        if (hasRx && !hasRy) ry = rx;
        if (hasRy && !hasRx) rx = ry;
        rx = std::clamp(rx, 0.0, w / 2);
        ry = std::clamp(ry, 0.0, h / 2);
        appendRoundRect(c, x, y, w, h, rx, ry);
        return c;
    }
    if (n == "circle" || n == "ellipse") {
        double cx = num("cx", Axis::X), cy = num("cy", Axis::Y), rx, ry;
        if (n == "circle") {
            rx = ry = num("r", Axis::Other);
        } else {
            bool hasRx = node.attribute("rx"), hasRy = node.attribute("ry");
            rx = hasRx ? num("rx", Axis::X) : 0;
            ry = hasRy ? num("ry", Axis::Y) : 0;
            if (hasRx && !hasRy) ry = rx;
            if (hasRy && !hasRx) rx = ry;
        }
        if (!(rx > 0 && ry > 0)) return c;
        appendEllipse(c, cx, cy, rx, ry);
        return c;
    }
    if (n == "line") {
        c.push_back({Op::Move, {{num("x1", Axis::X), num("y1", Axis::Y)}}});
        c.push_back({Op::Line, {{num("x2", Axis::X), num("y2", Axis::Y)}}});
        return c;
    }
    // polyline, polygon
    SvgScanner s(node.attribute("points").value());
    std::vector<double> v;
    s.skipSpaces();
    while (auto value = s.number()) {
        v.push_back(*value);
        s.skipSeparators();
    }
    if (!s.atEnd() || v.size() % 2 != 0) diag_.report("<" + std::string(n) + "> points are malformed; the rest is dropped", node);
    // Takes whole pairs only: "0,0 10,0 10" has five numbers and gives two points, the last number
    // being dropped after the report above.
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        c.push_back({i == 0 ? Op::Move : Op::Line, {{v[i], v[i + 1]}}});
    if (n == "polygon" && !c.empty()) c.push_back({Op::Close, {}});
    return c;
}

// Adds one element to a drawing, or nothing if it would not show. The stroke width is scaled by
// the square root of the determinant: for scale(2, 8) that is sqrt(16) = 4, so a stroke of 3
// becomes 12. An identity bake leaves it alone.
void SvgPackageReader::addLeaf(Graphics& g, const Leaf& leaf, const Matrix& bake) {
    if (svgLocalName(leaf.node) == "text") {
        TextItem t = textItem(leaf);
        if (t.text.empty() || t.color.a <= 0 || t.opacity <= 0) return;
        // Text has no coordinates to bake, so it carries the matrix with it.
        t.transform = bake;
        t.opacity *= leaf.opacity;
        if (!finite(t.position) || !finite(t.fontSize)) {
            diag_.report("<text> has coordinates beyond any size; skipped", leaf.node);
            return;
        }
        g.addText(std::move(t));
        return;
    }
    // Tested on the leaf and not on its groups, because visibility is inherited and an element
    // inside a hidden group can be visible again.
    if (!leaf.style.visible) return;
    std::vector<PathCommand> commands = geometry(leaf);
    if (commands.empty()) return;
    const InheritedStyle& s = leaf.style;
    // Only a gradient needs the path's box (for its bounding-box units).
    const bool gradient = s.fill.kind == PaintSource::Kind::Url || s.stroke.kind == PaintSource::Kind::Url;
    const Rect box = gradient ? pathBounds(commands) : Rect{};
    PathItem item;
    // A line encloses no area, so its fill is not even resolved.
    if (svgLocalName(leaf.node) != "line") item.fill = resolvePaint(s.fill, s.fillOpacity, s, box, bake, leaf.node);
    if (s.strokeWidth > 0) item.stroke = resolvePaint(s.stroke, s.strokeOpacity, s, box, bake, leaf.node);
    if (!item.fill.isVisible() && !item.stroke.isVisible()) return;
    // Baked scaling thickens strokes by the transform's mean scale.
    item.strokeWidth = s.strokeWidth * std::sqrt(std::fabs(bake.a * bake.d - bake.b * bake.c));
    item.cap = s.cap;
    item.join = s.join;
    item.fillRule = s.fillRule;
    item.opacity = leaf.opacity;
    // Has to come after the bounding box was taken, as the box belongs to the untransformed path.
    transformPath(commands, bake);
    // Checked after baking, since a finite coordinate can overflow when it is multiplied by the
    // matrix.
    bool ok = finite(item.strokeWidth) && finite(item.fill) && finite(item.stroke);
    for (const auto& c : commands)
        for (const Point& pt : c.p) ok = ok && finite(pt);
    if (!ok) {
        diag_.report(std::string("<") + leaf.node.name() + "> has coordinates beyond any size; skipped", leaf.node);
        return;
    }
    item.commands = std::move(commands);
    g.addItem(std::move(item));
}

// Breaks every loop of clips that contain themselves (a symbol placing itself, directly or
// through others), which would otherwise nest without end.
void SvgPackageReader::removeCycles() {
    // Open marks the clips on the current path, so meeting one again means a loop. New must stay
    // first: a lookup in marks creates missing entries with the value zero.
    enum class Mark { New, Open, Done };
    std::map<const SymbolDef*, Mark> marks;
    std::map<const SymbolDef*, SymbolDef*> mutableOf;
    for (auto& d : allDefs_) mutableOf[d.get()] = d.get();
    for (auto& start : allDefs_) {
        if (marks[start.get()] != Mark::New) continue;
        std::vector<std::pair<SymbolDef*, size_t>> stack{{start.get(), 0}};
        marks[start.get()] = Mark::Open;
        while (!stack.empty()) {
            // References into the top entry, so that the index moves on in the stack itself.
            auto& [def, index] = stack.back();
            if (index >= def->placements.size()) {
                marks[def] = Mark::Done;
                stack.pop_back();
                continue;
            }
            Placement& p = def->placements[index];
            const SymbolDef* child = p.symbol.get();
            if (!child) {
                ++index;
                continue;
            }
            Mark& m = marks[child];
            if (m == Mark::Open) {
                diag_.report("symbol '" + (child->name.empty() ? std::string("(group)") : child->name) +
                             "' contains itself; the instance that closes the loop is dropped");
                // The index stays put, because the next placement slides into this slot. If A
                // places B and B places A, the walk from A drops the A inside B and keeps the B
                // inside A.
                def->placements.erase(def->placements.begin() + static_cast<ptrdiff_t>(index));
                continue;
            }
            // Must come before the push below, which may move the stack's entries and leave index
            // dangling.
            ++index;
            if (m == Mark::New) {
                m = Mark::Open;
                stack.push_back({mutableOf[child], 0});
            }
        }
    }
}

// Caps how deep clips nest: a clip placing one whose nesting already reaches the bound drops
// that placement, so every clip made from the package, by name or as the root, stays within
// it. Runs once the loops are gone; the walk keeps its own stack.
void SvgPackageReader::limitNesting() {
    // A clip without nested clips has height 1, and one that places it has height 2. An entry here
    // also marks the clip as finished.
    std::map<const SymbolDef*, int> height;  // levels of clips in one made from this symbol
    std::map<const SymbolDef*, SymbolDef*> mutableOf;
    for (auto& d : allDefs_) mutableOf[d.get()] = d.get();
    bool reported = false;
    for (auto& start : allDefs_) {
        if (height.count(start.get())) continue;
        std::vector<SymbolDef*> stack{start.get()};
        while (!stack.empty()) {
            SymbolDef* def = stack.back();
            // A clip can be on the stack more than once, for instance when a parent places it
            // twice; the later copies are simply popped.
            if (height.count(def)) {
                stack.pop_back();
                continue;
            }
            bool ready = true;
            for (const auto& p : def->placements)
                if (p.symbol && !height.count(p.symbol.get())) {
                    ready = false;
                    stack.push_back(mutableOf[p.symbol.get()]);
                }
            // The clip stays on the stack under its children and is looked at again when they are
            // done.
            if (!ready) continue;
            stack.pop_back();
            const size_t before = def->placements.size();
            // Nested heights are final by now. Dropping those at the bound keeps this clip at
            // kMaxClipNesting at most, which its own parents can then rely on.
            std::erase_if(def->placements, [&](const Placement& p) {
                return p.symbol && height[p.symbol.get()] >= kMaxClipNesting;
            });
            if (def->placements.size() != before && !reported) {
                reported = true;
                diag_.report("symbols nested more than " + std::to_string(kMaxClipNesting) +
                             " deep; the deeper ones are dropped (first in '" +
                             (def->name.empty() ? std::string("(group)") : def->name) + "')");
            }
            int h = 1;
            for (const auto& p : def->placements)
                if (p.symbol) h = std::max(h, height[p.symbol.get()] + 1);
            height[def] = h;
        }
    }
}

// Caps how many objects making one clip can create, nested clips included, so that a few
// symbols placing each other many times cannot multiply into millions of objects.
void SvgPackageReader::limitSizes() {
    // Objects made by one instance of a clip: one for itself, one per drawing or text, and the
    // full weight of each nested clip. A symbol with three drawings weighs 4, and a clip that
    // places it ten times weighs 41.
    std::map<const SymbolDef*, size_t> weight;
    std::map<const SymbolDef*, SymbolDef*> mutableOf;
    for (auto& d : allDefs_) mutableOf[d.get()] = d.get();
    for (auto& start : allDefs_) {
        if (weight.count(start.get())) continue;
        std::vector<SymbolDef*> stack{start.get()};
        while (!stack.empty()) {
            SymbolDef* def = stack.back();
            if (weight.count(def)) {
                stack.pop_back();
                continue;
            }
            bool ready = true;
            for (const auto& p : def->placements)
                if (p.symbol && !weight.count(p.symbol.get())) {
                    ready = false;
                    stack.push_back(mutableOf[p.symbol.get()]);
                }
            if (!ready) continue;
            stack.pop_back();
            size_t total = 1;
            for (const auto& p : def->placements) total += p.symbol ? weight[p.symbol.get()] : 1;
            if (total > kMaxObjectsPerClip) {
                diag_.report("symbol '" + (def->name.empty() ? std::string("(group)") : def->name) +
                             "' would make more than " + std::to_string(kMaxObjectsPerClip) +
                             " objects; its last nested clips are dropped");
                while (total > kMaxObjectsPerClip) {
                    // Searches from the back, so the earliest nested clips survive. Drawings and
                    // texts are not dropped.
                    auto it = std::find_if(def->placements.rbegin(), def->placements.rend(),
                                           [](const Placement& p) { return p.symbol != nullptr; });
                    // Without nested clips left there is nothing more to drop, so a clip with a
                    // great many drawings of its own can stay above the bound.
                    if (it == def->placements.rend()) break;
                    total -= weight[it->symbol.get()];
                    // A reverse iterator's base() is one element further on; stepping once first
                    // gives the forward iterator to the very element found. The weight is
                    // subtracted before this, while the element still exists.
                    def->placements.erase(std::next(it).base());
                }
            }
            // Recorded after the trimming, so that parents count what is really left.
            weight[def] = total;
        }
    }
}

}  // namespace

// The reader and its parsed tree last for this call only, and the text has to stay valid just as
// long.
std::shared_ptr<Package> readPackageText(std::string_view text, const std::string& name) {
    SvgPackageReader reader(name, text);
    return reader.read();
}

// The package name is the file name without its last extension, so "art/DoodleArt.svg" gives
// "DoodleArt". Failures to open or read are logged and give null.
std::shared_ptr<Package> readPackageFile(const std::string& path) {
    std::filesystem::path p(path);
    std::string name = p.stem().string();
    // Binary mode keeps the bytes as they are in the file.
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        log::debug("package " + name + ": cannot open " + path);
        return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file passes this test and is turned down in parseDocument(), as it has no root
    // element.
    if (in.bad()) {
        log::debug("package " + name + ": cannot read " + path);
        return nullptr;
    }
    // The temporary string lives until the call has returned, which is as long as the reader's
    // view of it is used.
    return readPackageText(content.str(), name);
}

}  // namespace pintalo
