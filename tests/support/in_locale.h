#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace culverts::testing_support {

// A test of a table of cases, each run in the character encoding (LC_CTYPE) its case names in
// its `locale`, which is put back afterwards.
template <typename Case>
class InLocale : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, this->GetParam().locale), nullptr)
        << this->GetParam().locale;
  }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

}  // namespace culverts::testing_support
