#pragma once
// What checks from outside read of a tracing activity: the segments drawn (those restored
// from an earlier visit are named "segment") and the segment offered now.

#include <memory>
#include <string>

#include "frame/ActivityProbe.h"

namespace pintalo {

class FigureTracer;

class TracingProbe final : public ActivityProbe {
public:
    enum class Keeps { Progress, Nothing };

    // The activity's tracer (null while no figure is built) and its open model's name.
    TracingProbe(const std::unique_ptr<FigureTracer>& tracer, const std::string& model, Keeps keeps)
        : tracer_(tracer), model_(model), keeps_(keeps) {}

    BoardReading board() const override;
    bool keepsNothing() const override { return keeps_ == Keeps::Nothing; }
    std::optional<std::pair<Point, Point>> invitedStroke() const override;

private:
    const std::unique_ptr<FigureTracer>& tracer_;
    const std::string& model_;
    Keeps keeps_;
};

}  // namespace pintalo
