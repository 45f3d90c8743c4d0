// The tests' precompiled header.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pch.h>
