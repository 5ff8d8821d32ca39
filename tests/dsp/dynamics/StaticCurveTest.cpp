#include "DynamicsRig.h"
#include <gtest/gtest.h>
