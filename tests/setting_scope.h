// Sets a library setting for the length of a scope, then back to 0.
#pragma once

#include <atomic>

class SettingScope {
 public:
  SettingScope(std::atomic<int>& setting, int value) : setting_(setting) { setting_ = value; }
  ~SettingScope() { setting_ = 0; }
  SettingScope(const SettingScope&) = delete;
  SettingScope& operator=(const SettingScope&) = delete;

 private:
  std::atomic<int>& setting_;
};
