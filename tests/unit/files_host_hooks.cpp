// What the file service tells the host: every file written and closed or
// deleted (the page stores it in the browser).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/runtime/service_reset.h"
#include "tests/unit/files_fixture.h"
#include "tests/unit/system_fake_host.h"

namespace {

namespace fs = files_test::fs;
using files_test::read_bytes;
using files_test::write_bytes;

// Records what the file service reports to its host about changed files. A test host writes each
// report into this record, which the fixture shares with it, so a test can read the reports after
// the service has taken ownership of the host. Both lists grow together: entry i of contents
// belongs to entry i of changed.
struct Told {
  std::vector<fs::path> changed;
  // What the changed file held when the host heard of it.
  std::vector<std::string> contents;
};

class TellingHost final : public system_test::FakeHost {
 public:
  explicit TellingHost(std::shared_ptr<Told> told)
      : FakeHost(std::make_shared<system_test::FakeHostLog>()), told_(std::move(told)) {}
  // Reads the file during the call, which proves that its bytes were already on disk, or that it
  // was already deleted, when the host was told.
  void file_changed(const fs::path& file) override {
    told_->changed.push_back(file);
    told_->contents.push_back(fs::exists(file) ? read_bytes(file) : "(gone)");
  }

 private:
  std::shared_ptr<Told> told_;
};

class HostHooks : public files_test::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    svc::host::install(std::make_unique<TellingHost>(told_));
  }
  // The host is replaced before the base class closes files that are still open, so that cleanup
  // does not reach the recording host.
  void TearDown() override {
    svc::host::use_null_host();
    svc::set_printout_folder("");
    TempFolder::TearDown();
  }
  std::shared_ptr<Told> told_ = std::make_shared<Told>();
};

TEST_F(HostHooks, AFileIsToldWhenItIsComplete) {
  svc::open_file("COMMON.TMP", svc::FileMode::output, 5);
  svc::write_line(5, "EST");
  // Opening and writing alone must not report anything; the report comes with the close.
  EXPECT_TRUE(told_->changed.empty());
  svc::close_all_files();
  // Stops the test if the list is wrong, because the next line reads entry 0.
  ASSERT_EQ(told_->changed, std::vector<fs::path>{root() / "COMMON.TMP"});
  EXPECT_EQ(told_->contents[0], "EST\r\n");

  // Eight elements of two bytes make the 16 bytes saved below.
  const std::vector<std::int16_t> strip(8, 0);
  svc::save_image_file("ZEIT.TMP", strip, 16);
  EXPECT_EQ(told_->changed.back(), root() / "ZEIT.TMP");
}

// Covers a file dropped by a reset with a line already written, and one whose folder does not
// exist.
TEST_F(HostHooks, NeitherAFileLeftOpenNorOneThatCannotBeMadeIsTold) {
  svc::open_file("OFFEN.TMP", svc::FileMode::output, 1);
  svc::write_line(1, "halb");
  svc::reset_services();  // the program ended without closing it
  EXPECT_EQ(files_test::failure_of([] { svc::open_file("FEHLT\\X.TMP", svc::FileMode::output, 2); }),
            svc::message::path_not_found);
  EXPECT_TRUE(told_->changed.empty());
}

TEST_F(HostHooks, EachDeletedFileIsTold) {
  write_bytes(root() / "CHECK.TMP", "COMMON.TMP\r\n");
  write_bytes(root() / "ZEIT.TMP", "x");
  svc::delete_files("*.TMP");
  // The order counts in this comparison: CHECK.TMP has to be reported before ZEIT.TMP.
  EXPECT_EQ(told_->changed, (std::vector<fs::path>{root() / "CHECK.TMP", root() / "ZEIT.TMP"}));
  EXPECT_EQ(told_->contents, (std::vector<std::string>{"(gone)", "(gone)"}));
}

}  // namespace
