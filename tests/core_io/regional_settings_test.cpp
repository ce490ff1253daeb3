/*
 * Checks that readRegionalSettings takes DecimalSeparator from the environment's locale while the
 * process's own numeric locale stays "C".
 */
#include "core/regional_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/skip_or_fail.h"

namespace quarn::testing {
namespace {

// Sets LC_ALL for one test and puts the environment and the separator back after it.
class RegionalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied, because a later setenv may invalidate the pointer from getenv. An empty optional
        // means the variable was unset, which differs from set but empty.
        if (const char* previous = std::getenv("LC_ALL")) previous_ = previous;
    }
    void TearDown() override {
        if (previous_) {
            setenv("LC_ALL", previous_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        DecimalSeparator = '.';
    }

    static bool localeInstalled(const char* name) {
        // newlocale only builds a locale object, so probing does not change the process's locale.
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
        if (locale == locale_t{}) return false;
        freelocale(locale);
        return true;
    }

    static std::string numericLocale() { return std::setlocale(LC_NUMERIC, nullptr); }

private:
    std::optional<std::string> previous_;
};

TEST_F(RegionalSettingsTest, TheCLocaleGivesAPoint) {
    // Starts from the comma, so the point can only come from the call.
    DecimalSeparator = ',';
    setenv("LC_ALL", "C", 1);
    readRegionalSettings();
    EXPECT_EQ(DecimalSeparator, '.');
    EXPECT_EQ(numericLocale(), "C");
}

TEST_F(RegionalSettingsTest, AGermanLocaleGivesACommaAndLeavesTheCLocaleInPlace) {
    if (!localeInstalled("de_DE.UTF-8")) QUARN_SKIP_UNLESS_CI("de_DE.UTF-8 is not installed");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    readRegionalSettings();
    EXPECT_EQ(DecimalSeparator, ',');
    // C library number conversions follow this locale; under a German one, strtod would expect a
    // comma.
    EXPECT_EQ(numericLocale(), "C");
}

}  // namespace
}  // namespace quarn::testing
