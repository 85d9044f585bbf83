/*
 * Rewrites the numbers inside a value, at any depth, as the doubles they denote. The private walk
 * answers none for whatever stays the same, so a list or dictionary is copied only once something
 * in it differs, and the public method then falls back to its argument.
 */
#include "cloudbridge/service/records/RecordNumbers.h"

#include <cmath>

namespace cloudbridge::service {

platform::Value RecordNumbers::doubles(const platform::Value& value) {
    auto different = changed(value);
    return different ? std::move(*different) : value;
}

std::optional<platform::Value> RecordNumbers::changed(const platform::Value& value) {
    if (auto whole = value.integer()) {
        // Both ends are inclusive: 9007199254740992 stays an integer, 9007199254740993 becomes a
        // double.
        if (*whole > ExactIntegers || *whole < -ExactIntegers) return platform::Value(static_cast<double>(*whole));
        return std::nullopt;
    }
    if (auto real = value.real()) {
        // -0.0 compares equal to 0, so the sign bit has to tell them apart.
        if (*real == 0 && std::signbit(*real)) return platform::Value(0.0);
        return std::nullopt;
    }
    if (const auto* list = value.list()) {
        std::optional<platform::ValueList> copy;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (auto item = changed((*list)[i])) {
                if (!copy) copy = *list;
                (*copy)[i] = std::move(*item);
            }
        }
        if (copy) return platform::Value(std::move(*copy));
        return std::nullopt;
    }
    if (const auto* dictionary = value.dictionary()) {
        std::optional<platform::ValueDictionary> copy;
        for (const auto& [key, item] : *dictionary) {
            if (auto different = changed(item)) {
                if (!copy) copy = *dictionary;
                // The loop walks the original, so writing to the copy cannot disturb it.
                copy->insert_or_assign(key, std::move(*different));
            }
        }
        if (copy) return platform::Value(std::move(*copy));
    }
    return std::nullopt;
}

}  // namespace cloudbridge::service
