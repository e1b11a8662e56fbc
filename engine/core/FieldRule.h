// FieldRule: what a type's description declares about one of its designer fields beyond its C++ type,
// so that content which breaks it is a load error naming the field rather than a crash in play:
//   type.Field("animator", &Runner::animator, Engine::Required)      // a reference that must be set
//       .Field("wheels", &Car::wheels, Engine::Required)             // a list without an empty item
//       .Field("duration", &Clip::duration, Engine::Positive)        // a number above 0
//       .Field("volume", &Source::volume, Engine::Within(0, 1))      // a number within bounds
//       .Field("speed", &Car::speed, Engine::Positive.AtMost(100));
// A rule on a list holds for every item, and on a vector (Vector3, a colour) for every coordinate.
// Rules are checked once a file's values are read and its references bound.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Object;

// One broken rule: where ("clips[2].duration"; empty for the component or asset as a whole) and what.
struct FieldFault {
    std::string field;
    std::string message;
};

// The faults as one line each, "field: message" (or the message alone).
std::string FaultsText(const std::vector<FieldFault>& faults);

class FieldRule {
public:
    // What is wrong with the object that a set reference points at, or the empty text.
    using TargetTest = std::function<std::string(const Object&)>;

    FieldRule() = default;

    static FieldRule MustBeSet();
    static FieldRule Above(double bound);
    static FieldRule AtLeast(double bound);

    // The rule with an upper bound added (inclusive).
    FieldRule AtMost(double bound) const;
    // The rule with `test` added for the object a set reference points at.
    FieldRule Where(TargetTest test) const;
    // Both rules at once.
    FieldRule operator&(const FieldRule& other) const;

    bool required() const { return required_; }
    bool HasBounds() const { return lowest_ || highest_; }
    bool empty() const { return !required_ && !HasBounds() && tests_.empty(); }

    // What is wrong with `value` under the bounds ("must be above 0, found -1"), or the empty text.
    std::string CheckNumber(double value) const;
    // What `tests` find wrong with a reference's target; empty when every test passes.
    std::string CheckTarget(const Object& target) const;

private:
    bool required_ = false;
    std::optional<double> lowest_;
    bool lowestExcluded_ = false;
    std::optional<double> highest_;
    std::vector<TargetTest> tests_;
};

// A reference that must be set; on a list, no item may be empty.
inline const FieldRule Required = FieldRule::MustBeSet();
inline const FieldRule Positive = FieldRule::Above(0.0);
inline const FieldRule NonNegative = FieldRule::AtLeast(0.0);
inline FieldRule AtLeast(double bound) {
    return FieldRule::AtLeast(bound);
}
inline FieldRule AtMost(double bound) {
    return FieldRule().AtMost(bound);
}
inline FieldRule Within(double lowest, double highest) {
    return FieldRule::AtLeast(lowest).AtMost(highest);
}

} // namespace Engine
