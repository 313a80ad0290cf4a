#include "files/FolderProgramu.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FolderProgramu, ToFolderUruchomionegoProgramuZakonczonySeparatorem)
{
    const std::string folder = FolderProgramu();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), SeparatorSciezki);
    // Without the final separator, which Windows' C library does not take in a folder's name.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(folder).parent_path(),
                                            std::filesystem::path(FOLDER_TESTOW).parent_path()));
}
