// Downloads of a symbol file, from directories and from a server, by a lookup.
//
// The server is another process and speaks HTTP without TLS: libraries that encrypt do not all
// survive without memory, above all on first use.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "symsrv/download_fixture_test_support.h"

#include "fault/allocation/allocation_faults.h"
#include "fault/allocation/quiet_callbacks.h"
#include "fault/allocation/quiet_routines.h"
#include "quiver/quiver.h"
#include "support/scoped_environment.h"
#include "support/temp_tree.h"

namespace quiver_test {
namespace {

using namespace QV_2_9;
namespace fs = std::filesystem;
using symsrv_1_0::internal::contentOf;
using symsrv_1_0::internal::realFile;
using symsrv_1_0::internal::SymSrvHelper;

std::string s_defaultStore;  // of the helpers that are made now

ObjectPtr<symsrv_1_0::ISymSrvHelper> makeHelper() {
  symsrv_1_0::internal::Settings settings;
  settings.defaultStore = s_defaultStore;
  return new SymSrvHelper(std::move(settings), symsrv_1_0::internal::makeTransport(), {});
}

class CountingProgress final : public ISymbolDownloadProgress {
 public:
  void start(std::int32_t) override { ++m_open; }
  void progress(std::int32_t) override {}
  void finish() override { --m_open; }
  bool isCanceled() override { return false; }

  int m_open = 0;
};

/// Returns the place of tiny64.pdb in a store.
std::string key(const std::string& name) {
  std::ifstream file(realFile("tiny64.guid"));
  std::string guid;
  std::getline(file, guid);
  std::erase(guid, '-');
  return "tiny64.pdb/" + guid + "1/" + name;
}

/// A helper that has met nothing, and a cache that is empty.
class Download final : public Attempt {
 public:
  Download(const TempTree& tree, const std::wstring& stores) : m_tree(tree) {
    fs::remove_all(cache());
    fs::remove_all(NativePath(tree.path("between")).get());
    const ObjectPtr<IEditableSearchDirContainer> dirs = IEditableSearchDirContainer::create();
    dirs->addSearchDir(scSymbolFiles, stores.c_str(), false, true);
    m_env->setSearchDirs(dirs);
  }

  void run() override {
    m_answer = m_search->findSymFile(L"C:\\ci\\tiny64.pdb",
                                     m_tree.path("bin/tiny64.exe").c_str(),
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     &m_progress);
  }
  void expectSound(bool hasThrown) override {
    EXPECT_EQ(m_progress.m_open, 0);
    for (const auto& entry : fs::recursive_directory_iterator(NativePath(m_tree.root()).get()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    if (!hasThrown) {
      const fs::path right = cache() / key("tiny64.pdb");
      EXPECT_EQ(m_answer ? m_answer->getPath() : L"", right.wstring());
      EXPECT_TRUE(contentOf(right) == s_content);
    }
    m_answer = nullptr;
  }
  void expectUsable() override {
    run();
    expectSound(false);
  }

 private:
  fs::path cache() const { return NativePath(m_tree.path("cache")).get(); }

  static inline const std::string s_content = contentOf(realFile("tiny64.pdb"));

  const TempTree& m_tree;
  QuietRoutines m_routines;
  CountingProgress m_progress;
  const ObjectPtr<IEditableSearchEnv> m_env = IEditableSearchEnv::create();
  const ObjectPtr<IFileSearch> m_search = IFileSearch::create(m_env);
  FilePtr m_answer;
};

class DownloadAllocationFaultsPosix : public AllocationFaultsPosix {
 protected:
  DownloadAllocationFaultsPosix() {
    s_defaultStore = NativePath(m_tree.path("default")).get().string();
    QV_2_9::internal::setSymSrvHelperFactoryForTest(makeHelper);
    m_tree.addFile("bin/tiny64.exe", contentOf(realFile("tiny64.exe")));
    m_tree.addFile("plain/" + key("tiny64.pdb"), contentOf(realFile("tiny64.pdb")));
    m_tree.addFile("packed/" + key("tiny64.pd_"), contentOf(realFile("tiny64.pd_")));
  }
  ~DownloadAllocationFaultsPosix() override {
    QV_2_9::internal::setSymSrvHelperFactoryForTest(nullptr);
  }

  void expectNoHarmFrom(const std::wstring& stores) const {
    expectNoHarm([&] {
      return std::make_unique<Download>(m_tree, L"srv*" + m_tree.path("cache") + L"*" + stores);
    });
  }

  TempTree m_tree;

 private:
  ScopedVariable m_symbolPath{"_NT_SYMBOL_PATH"};
  ScopedVariable m_noProxy{"no_proxy", "*"};
};

TEST_F(DownloadAllocationFaultsPosix, EndOneFromADirectory) {
  expectNoHarmFrom(m_tree.path("between") + L"*" + m_tree.path("plain"));
}

TEST_F(DownloadAllocationFaultsPosix, EndOneOfACabinet) {
  expectNoHarmFrom(m_tree.path("between") + L"*" + m_tree.path("packed"));
}

TEST_F(DownloadAllocationFaultsPosix, EndOneFromAServer) {
  const auto server = symsrv_1_0::internal::startLoopbackServer({});
  const std::string port = server->port();
  ASSERT_NE(port, "") << "the server does not start";
  expectNoHarmFrom(L"http://user:pass%40word@127.0.0.1:" + std::wstring(port.begin(), port.end()) +
                   L"/~faults/redirect-1");
}

}  // namespace
}  // namespace quiver_test
