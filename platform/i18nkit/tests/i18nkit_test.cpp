// The code-page calls agree with each other and with ICU.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>

#include "i18nkit/i18nkit.h"

TEST(I18nkit, TheDefaultIdNamesTheDefaultConverter) {
  ASSERT_EQ(quarnel_InitICU(), 0);
  const int id = quarnel_GetDefaultCPID();
  ASSERT_GE(id, 0) << "the default converter is in ICU's list";
  const std::string byId = quarnel_GetCPNameFromID(id);
  UErrorCode status = U_ZERO_ERROR;
  const char* expected = ucnv_getAlias(quarnel_GetDefaultCPName(), 0, &status);
  ASSERT_TRUE(U_SUCCESS(status) && expected);
  EXPECT_EQ(byId, expected);
  // The tests run with LC_ALL=C.UTF-8, so ICU's default converter is UTF-8.
  EXPECT_EQ(byId, "UTF-8");
}

TEST(I18nkit, AnIdOutsideTheListHasNoName) {
  EXPECT_STREQ(quarnel_GetCPNameFromID(-1), "");
  EXPECT_STREQ(quarnel_GetCPNameFromID(ucnv_countAvailable()), "");
}
