/*
 * Builds field rules as values and checks numbers and reference targets against them. The
 * combining methods work on a copy, so shared constants such as Positive stay unchanged. Checks
 * report by text, where an empty string means the value passed. The int, float and vector
 * overloads of CheckField all end in CheckNumber and append to the caller's fault list, so one
 * list can gather the faults of a whole object.
 */
#include "engine/core/FieldRule.h"

#include "engine/core/FieldReader.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

std::string FaultsText(const std::vector<FieldFault>& faults) {
    std::string text;
    for (const FieldFault& fault : faults)
        text += (text.empty() ? "" : "\n") + (fault.field.empty() ? "" : fault.field + ": ") + fault.message;
    return text;
}

FieldRule FieldRule::MustBeSet() {
    FieldRule rule;
    rule.required_ = true;
    return rule;
}

FieldRule FieldRule::Above(double bound) {
    FieldRule rule;
    rule.lowest_ = bound;
    rule.lowestExcluded_ = true;
    return rule;
}

FieldRule FieldRule::AtLeast(double bound) {
    FieldRule rule;
    rule.lowest_ = bound;
    return rule;
}

FieldRule FieldRule::AtMost(double bound) const {
    FieldRule rule = *this;
    // The tighter upper bound wins whatever the order of calls: 5 then 3, or 3 then 5, both leave
    // 3.
    rule.highest_ = rule.highest_ ? std::min(*rule.highest_, bound) : bound;
    return rule;
}

FieldRule FieldRule::Where(TargetTest test) const {
    FieldRule rule = *this;
    rule.tests_.push_back(std::move(test));
    return rule;
}

FieldRule FieldRule::operator&(const FieldRule& other) const {
    FieldRule rule = *this;
    rule.required_ = required_ || other.required_;
    // The stricter lower bound wins, and its excluded flag must travel with it. On a tie the
    // excluding side wins, so at least 0 combined with above 0 becomes above 0.
    if (other.lowest_ &&
        (!lowest_ || *other.lowest_ > *lowest_ || (*other.lowest_ == *lowest_ && other.lowestExcluded_))) {
        rule.lowest_ = other.lowest_;
        rule.lowestExcluded_ = other.lowestExcluded_;
    }
    if (other.highest_)
        rule = rule.AtMost(*other.highest_);
    rule.tests_.insert(rule.tests_.end(), other.tests_.begin(), other.tests_.end());
    return rule;
}

std::string FieldRule::CheckNumber(double value) const {
    // The comparisons are negated so that NaN, for which every ordering test is false, counts as
    // out of bounds.
    const bool tooLow = lowest_ && (lowestExcluded_ ? !(value > *lowest_) : !(value >= *lowest_));
    const bool tooHigh = highest_ && !(value <= *highest_);
    // The finite test also rejects an infinity on a side without a bound, such as positive
    // infinity under Positive.
    if (!tooLow && !tooHigh && std::isfinite(value))
        return {};
    std::string expected;
    if (lowest_)
        expected = fmt::format("{} {}", lowestExcluded_ ? "above" : "at least", *lowest_);
    if (highest_)
        expected += fmt::format("{}at most {}", expected.empty() ? "" : " and ", *highest_);
    // Reached only by a non-finite value under a rule without bounds.
    if (expected.empty())
        expected = "a finite number";
    // A float field's value reads as the float it is ("1e+30"), not as its double.
    const auto single = static_cast<float>(value);
    // A float 0.1 widened to double would print as 0.10000000149011612. An int such as 16777217
    // has no exact float, so it prints from the double.
    if (static_cast<double>(single) == value)
        return fmt::format("must be {}, found {}", expected, single);
    return fmt::format("must be {}, found {}", expected, value);
}

std::string FieldRule::CheckTarget(const Object& target) const {
    // Tests run in the order they were added and the first fault ends the check, so a later test
    // may rely on what earlier ones established.
    for (const TargetTest& test : tests_)
        if (std::string fault = test(target); !fault.empty())
            return fault;
    return {};
}

namespace {

void CheckNumbers(const float* values, std::size_t count, const FieldRule& rule, const std::string& label,
                  std::vector<FieldFault>& faults) {
    // Without bounds nothing is checked, so even NaN passes here.
    if (!rule.HasBounds())
        return;
    for (std::size_t i = 0; i < count; ++i)
        if (std::string fault = rule.CheckNumber(values[i]); !fault.empty()) {
            // One fault per field is enough: the label does not say which coordinate failed, and
            // the message shows the first bad value.
            faults.push_back({label, std::move(fault)});
            return;
        }
}

} // namespace

std::vector<FieldFault> CheckFields(std::span<const FieldInfo> fields, const void* owner) {
    std::vector<FieldFault> faults;
    for (const FieldInfo& field : fields)
        if (field.check)
            field.check(owner, field.name, faults);
    return faults;
}

void CheckField(const int& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    if (!rule.HasBounds())
        return;
    if (std::string fault = rule.CheckNumber(value); !fault.empty())
        faults.push_back({label, std::move(fault)});
}

void CheckField(const float& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    CheckNumbers(&value, 1, rule, label, faults);
}

void CheckField(const Vector2& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    CheckNumbers(glm::value_ptr(value), 2, rule, label, faults);
}

void CheckField(const Vector3& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    CheckNumbers(glm::value_ptr(value), 3, rule, label, faults);
}

void CheckField(const glm::vec4& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    CheckNumbers(glm::value_ptr(value), 4, rule, label, faults);
}

} // namespace Engine
