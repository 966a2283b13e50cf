// One JSON object on one line, written field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zerone/grade.h"

namespace common {

class JsonObject {
 public:
  JsonObject& field(const std::string& name, const std::string& text);
  JsonObject& field(const std::string& name, const char* text) { return field(name, std::string(text)); }
  JsonObject& field(const std::string& name, std::int64_t number);
  JsonObject& field(const std::string& name, int number) { return field(name, std::int64_t{number}); }
  JsonObject& field(const std::string& name, bool flag);
  JsonObject& field(const std::string& name, zerone::Position cell);
  JsonObject& field(const std::string& name, const std::vector<zerone::Position>& cells);
  // A value already written as JSON.
  JsonObject& raw(const std::string& name, const std::string& json);
  // The object, closed.
  std::string str() const { return text_ + "}"; }

 private:
  std::string text_ = "{";
};

std::string JsonString(const std::string& text);

// A solving path, as grade --steps and make --steps write it: a list of
// steps, each with its technique, cell, digit and the cells that show it.
std::string StepsJson(const std::vector<zerone::Step>& steps);

// A rule broken, as both grade and hint write it: its rule, line, cells and words.
std::string BreakJson(const zerone::RuleBreak& broken);
std::string JsonCell(zerone::Position cell);

}  // namespace common
