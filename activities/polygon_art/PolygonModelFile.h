#pragma once
// The model file PolygonArt.xml: `model` elements under a root of any name, in model order,
// each with the model's `name` (its analytics name). Nothing else is read from it; the
// pictures themselves are drawn in the package.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo::polygon {

class PolygonModelFile {
public:
    static constexpr const char* kPath = "PolygonArt.xml";

    // A document that does not parse gives no models, with the reason in error().
    static PolygonModelFile parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<std::string>& names() const { return names_; }
    // The name of model k, when the file has it.
    std::optional<std::string> nameOf(int k) const;

private:
    std::string error_ = "not read";
    std::vector<std::string> names_;
};

}  // namespace pintalo::polygon
