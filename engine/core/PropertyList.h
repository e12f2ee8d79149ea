// XML property lists: dict, array, string, integer, real, true and false; date and data elements
// are read as their text (data without its line breaks and indentation).
//
// Ownership: both functions work on values the caller owns; nothing is kept between calls.
//
//   std::optional<engine::Value> root = engine::parsePropertyList(text);
//   if (root && root->getType() == engine::Value::Type::Map) { ... }
//   std::string xml = engine::writePropertyList(engine::Value(map));
//
// NOTE: a property list cannot hold a null, so null values are left out of the written dicts
// and arrays (a null root gives an empty <plist/>). XML cannot carry a NUL byte, so NUL bytes
// are dropped from written texts. Every other byte, including control characters and a lone
// carriage return, survives a round trip.
#pragma once

#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view

#include "engine/core/Value.h"

namespace engine {

// The root value; nullopt when the text is no well-formed property list (never throws). Dicts
// and arrays nested deeper than kPropertyListMaxDepth are refused as malformed. An <integer>
// beyond 64 bits is read as the nearest real.
std::optional<Value> parsePropertyList(std::string_view xml);

// The value as XML (a plist element, no document type line), UTF-8, one element per line.
std::string writePropertyList(const Value& root);

constexpr int kPropertyListMaxDepth = 512;

}  // namespace engine
