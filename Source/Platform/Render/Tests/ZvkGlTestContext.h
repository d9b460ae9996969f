#pragma once

#include "Platform/Render/ZvkGlContext.h"

#include <gtest/gtest.h>

// A hidden window's context for tests that draw; the test is skipped with
// the reason when none can be made (no display: run under xvfb-run).
#define ZVK_REQUIRE_GL_CONTEXT(Var, W, H)                                                    \
    std::string Var##Error;                                                                  \
    std::unique_ptr<hv::GlContext> Var = hv::GlContext::Create({"test", W, H, true, false}, Var##Error); \
    if (!Var)                                                                                \
    GTEST_SKIP() << "no OpenGL context: " << Var##Error
