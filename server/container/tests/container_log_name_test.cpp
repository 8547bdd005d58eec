// The log name of a container ID.
#include <gtest/gtest.h>

#include "requestbroker/ContainerLogName.h"

TEST(ContainerLogName, TheDomainIsRemovedUpToTheUnderscore) {
  struct Case {
    const char* id;
    const char* expected;
  };
  const Case cases[] = {{"host.domain_123", "host_123"},
                        {"host.a.b_1_2", "host_1_2"},
                        {"host_123", "host_123"},
                        {"host.domain", "host.domain"},
                        {".domain_1", ".domain_1"},
                        {"h._1", "h_1"},
                        {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(requestbroker::containerLogName(c.id), c.expected);
  }
}
