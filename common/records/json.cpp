/*
 * Writes JSON by appending text, without building a tree first. The typed field overloads turn
 * their value into JSON and hand it to raw, which adds the comma, the quoted name and the value to
 * text_. The object stays open until str() closes a copy of it, so more fields can follow.
 * StepFields and StepsJson build on this to write solving steps, with the chain of deductions
 * behind a trial.
 */
#include "common/records/json.h"

#include <cstdio>
#include <type_traits>

namespace common {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonCell(zerone::Position cell) { return zerone::PositionText(cell); }

JsonObject& JsonObject::raw(const std::string& name, const std::string& json) {
  // text_ starts as a lone brace, so any longer text already holds a field: after {"side":8 the
  // size is 9 and a comma is due.
  if (text_.size() > 1) text_ += ",";
  text_ += JsonString(name) + ":" + json;
  return *this;
}

JsonObject& JsonObject::field(const std::string& name, const std::string& text) { return raw(name, JsonString(text)); }
JsonObject& JsonObject::field(const std::string& name, std::int64_t number) { return raw(name, std::to_string(number)); }
JsonObject& JsonObject::field(const std::string& name, bool flag) { return raw(name, flag ? "true" : "false"); }
JsonObject& JsonObject::field(const std::string& name, zerone::Position cell) { return raw(name, JsonCell(cell)); }

JsonObject& JsonObject::field(const std::string& name, const std::vector<zerone::Position>& cells) {
  std::string list = "[";
  for (const zerone::Position& cell : cells) {
    if (list.size() > 1) list += ',';
    list += JsonCell(cell);
  }
  list += ']';
  return raw(name, list);
}

JsonObject& JsonObject::field(const std::string& name, const std::vector<zerone::Sign>& signs) {
  std::string list = "[";
  for (const zerone::Sign& sign : signs) {
    if (list.size() > 1) list += ',';
    list += '[';
    list += JsonCell(sign.first);
    list += ',';
    list += JsonCell(sign.second);
    list += ']';
  }
  list += ']';
  return raw(name, list);
}

JsonObject& JsonObject::field(const Field& field) {
  return std::visit(
      [&](const auto& value) -> JsonObject& {
        using Value = std::decay_t<decltype(value)>;
        // No overload takes a std::uint64_t, and calling one with it would be ambiguous between
        // the integer and bool overloads.
        if constexpr (std::is_same_v<Value, std::uint64_t>) return raw(field.name, std::to_string(value));
        else return this->field(field.name, value);
      },
      field.value);
}

namespace {

const char* directionName(zerone::Direction direction) {
  return direction == zerone::Direction::Row ? "row" : "column";
}

}  // namespace

JsonObject& StepFields(JsonObject& object, const zerone::Step& step) {
  object.field("technique", zerone::TechniqueName(step.technique))
      .field("cell", step.cell)
      .field("digit", step.digit)
      .field("because", step.because);
  if (!step.signs.empty()) object.field("signs", step.signs);
  // The line it is about, as rule breaks name theirs: "row": 3.
  if (step.line) object.field(directionName(step.line->direction), step.line->index);
  if (step.repeats) object.field("repeats", step.repeats->index);
  return object;
}

namespace {

JsonObject stepJson(const zerone::Step& step) {
  JsonObject object;
  // StepFields returns a reference to the local object; the move takes its text into the result
  // instead of copying it.
  return std::move(StepFields(object, step));
}

}  // namespace

std::string StepsJson(const std::vector<zerone::Step>& steps) {
  std::string list = "[";
  for (const zerone::Step& step : steps) {
    if (list.size() > 1) list += ',';
    JsonObject object = stepJson(step);
    if (step.technique == zerone::Technique::Trial && !step.contradiction.empty()) {
      // The chain: each deduction the other digit leads to, then the line
      // left with no valid completion.
      std::string chain = "[";
      for (const zerone::Step& link : step.chain) {
        if (chain.size() > 1) chain += ',';
        // Links go through stepJson, which writes no chain of its own, so the nesting stops at one
        // level.
        chain += stepJson(link).str();
      }
      chain += ']';
      object.raw("chain", chain).field("contradiction", step.contradiction);
    }
    list += object.str();
  }
  list += ']';
  return list;
}


}  // namespace common
