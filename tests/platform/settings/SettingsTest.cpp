#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
