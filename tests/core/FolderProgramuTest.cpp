#include "files/FolderProgramu.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FolderProgramu, IsTheRunningProgramsFolderEndingInTheSeparator)
{
    const std::string folder = FolderProgramu();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(folder, FOLDER_TESTOW));
}
