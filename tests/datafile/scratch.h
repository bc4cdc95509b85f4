/*
 * Gives file tests a folder of their own, helpers that move raw bytes in and out of it, and a way
 * to compare what code prints.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/files.h"

// A fresh folder per test, removed afterwards.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vantorra-datafile-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern must be a writable string.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { plat::deleteDir(dir_, true); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void writeBytes(const std::string& name, const std::string& bytes) const {
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(plat::saveBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), path(name)));
  }
  std::string readBytes(const std::string& name) const {
    const auto bytes = plat::loadBytes(path(name));
    // The marker keeps a missing file distinct from an empty one.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
  }

  std::string dir_;
};

// Standard output of `run`, as one string.
template <class F>
std::string captureStdout(F&& run) {
  ::testing::internal::CaptureStdout();
  // Captures cannot nest, so `run` must not call captureStdout itself.
  run();
  return ::testing::internal::GetCapturedStdout();
}
