// Libraries opened at run time: all the functions asked for, or none of them and a reason naming what is
// missing (the callers then fall back: no font, no picture decoder, the silent mixer).
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/shared_library.h"

using engine::OpenSharedLibrary;

TEST(SharedLibraryTest, OpensAllOrNothingAndSaysWhatIsMissing) {
  void* init = nullptr;
  void* quit = nullptr;
  std::string error;
  EXPECT_FALSE(OpenSharedLibrary("libwreckfall-no-such-library.so.0", {{"SDL_Init", &init}}, error));
  EXPECT_NE(error.find("libwreckfall-no-such-library.so.0"), std::string::npos) << error;
  EXPECT_EQ(init, nullptr);

  error.clear();
  EXPECT_FALSE(OpenSharedLibrary("libSDL2-2.0.so.0", {{"SDL_Init", &init}, {"SDL_NoSuchFunction", &quit}}, error));
  EXPECT_NE(error.find("SDL_NoSuchFunction"), std::string::npos) << error;
  EXPECT_EQ(init, nullptr) << "a function found before the missing one is not handed out either";
  EXPECT_EQ(quit, nullptr);

  EXPECT_TRUE(OpenSharedLibrary("libSDL2-2.0.so.0", {{"SDL_Init", &init}, {"SDL_Quit", &quit}}, error)) << error;
  EXPECT_NE(init, nullptr);
  EXPECT_NE(quit, nullptr);
}
