// One JSON object on one line, written field by field.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "zerone/grade.h"

namespace common {

// One field of a record, for front ends that build their own objects
// (Python's dicts) rather than read JSON.
struct Field {
  // Made in place from its value (no variant moved about).
  template <class Value>
  Field(const char* fieldName, Value&& fieldValue) : name(fieldName), value(std::forward<Value>(fieldValue)) {}

  const char* name;
  std::variant<std::string, std::int64_t, std::uint64_t, bool, std::vector<zerone::Position>, std::vector<zerone::Sign>>
      value;
};

class JsonObject {
 public:
  JsonObject& field(const std::string& name, const std::string& text);
  JsonObject& field(const std::string& name, const char* text) { return field(name, std::string(text)); }
  JsonObject& field(const std::string& name, std::int64_t number);
  JsonObject& field(const std::string& name, int number) { return field(name, std::int64_t{number}); }
  JsonObject& field(const std::string& name, bool flag);
  JsonObject& field(const std::string& name, zerone::Position cell);
  JsonObject& field(const std::string& name, const std::vector<zerone::Position>& cells);
  // Signs as their pairs of cells: [[[0,1],[0,2]], ...].
  JsonObject& field(const std::string& name, const std::vector<zerone::Sign>& signs);
  JsonObject& field(const Field& field);
  // A value already written as JSON.
  JsonObject& raw(const std::string& name, const std::string& json);
  // The object, closed.
  std::string str() const { return text_ + "}"; }

 private:
  std::string text_ = "{";
};

std::string JsonString(const std::string& text);

// A step's fields, as steps and hints write them: its technique, cell,
// digit, the cells (and signs) that show it, and the line it is about
// ("row": 3 or "column": 3, and a distinct step's "repeats": 0).
JsonObject& StepFields(JsonObject& object, const zerone::Step& step);

// A solving path, as grade --steps and make --steps write it: a list of
// steps, each with its fields.
std::string StepsJson(const std::vector<zerone::Step>& steps);

std::string JsonCell(zerone::Position cell);

}  // namespace common
