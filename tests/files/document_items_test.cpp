// The command line's documents reach OpenDocument as FolderItems only once
// the files layer has filled start-up's document-item hooks; start-up's own
// tests stand in for them, so what the files layer puts there is tried here.
#include "files/document_items.h"

#include <gtest/gtest.h>

#include <string>

#include "core/class_lookup.h"
#include "core/object.h"
#include "files/files_layer.h"
#include "files/fixture_files.h"
#include "files/folder_item.h"
#include "startup/application/application.h"

namespace ql {
namespace {

class DocumentItems : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentApplicationHooks();
    InstallApplicationHooks(ApplicationHooks{});
    files::InstallFileLayer();
  }
  void TearDown() override { InstallApplicationHooks(saved_); }

  static const ApplicationHooks& Hooks() { return CurrentApplicationHooks(); }
  static std::string PathOf(RuntimeObject* item) {
    return test::Bytes(reinterpret_cast<FolderItemObject*>(item)->imp->Path());
  }

 private:
  ApplicationHooks saved_;
};

TEST_F(DocumentItems, OneFolderItemIsMadeAndThenPointedAtEachDocument) {
  ASSERT_NE(Hooks().newDocumentItem, nullptr);
  ASSERT_NE(Hooks().pointDocumentItemAt, nullptr);
  test::ScratchFolder folder;
  const std::string first = folder / "first.txt", second = folder / "my second.txt";
  ObjectRef item = ObjectRef::Adopt(Hooks().newDocumentItem(test::Text(first).get()));
  ASSERT_NE(item.get(), nullptr);
  EXPECT_EQ(item.get()->cls, LookupClass("FolderItem"));
  EXPECT_EQ(PathOf(item.get()), first);
  EXPECT_TRUE(Hooks().pointDocumentItemAt(item.get(), test::Text(second).get()));
  EXPECT_EQ(PathOf(item.get()), second);
}

TEST_F(DocumentItems, ARelativeDocumentIsBesideTheExecutable) {
  ObjectRef item = ObjectRef::Adopt(Hooks().newDocumentItem(test::Text("report.txt").get()));
  ASSERT_NE(item.get(), nullptr);
  EXPECT_EQ(PathOf(item.get()), test::ExecutableFolderText() + test::Separator() + "report.txt");
}

TEST_F(DocumentItems, APathNamingNoItemMakesNoneAndLeavesTheItemAsItWas) {
  // A virtual volume's path: no file on disk can be its item.
  const String virtualPath = test::Text(std::string("\x00\xF1\xD1\x73volume", 10));
  EXPECT_EQ(Hooks().newDocumentItem(virtualPath.get()), nullptr);
  test::ScratchFolder folder;
  const std::string kept = folder / "kept.txt";
  ObjectRef item = ObjectRef::Adopt(Hooks().newDocumentItem(test::Text(kept).get()));
  ASSERT_NE(item.get(), nullptr);
  EXPECT_FALSE(Hooks().pointDocumentItemAt(item.get(), virtualPath.get()));
  EXPECT_EQ(PathOf(item.get()), kept);
  EXPECT_FALSE(Hooks().pointDocumentItemAt(nullptr, test::Text(kept).get()));
}

}  // namespace
}  // namespace ql
