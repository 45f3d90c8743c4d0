/*
 * Writes log lines and messages through the public logging calls, then parses the session file
 * back to check what was kept. The fixture opens a session before each test body, and Records()
 * reads the current file as a run of tag, time and payload fields. Other tests make day folders, a
 * large file, a blocked path or a full disk to see how the log clears, rolls over and recovers.
 * The queue is tested by itself, through the bytes that it dumps.
 */
#include "core/log/session_log.h"

#include <filesystem>
#include <sstream>
#include <thread>

#include "core/log/diagnostic.h"
#include "core/log/log_folders.h"
#include "core/storage/file_utils.h"
#include "core/storage/little_endian.h"
#include "support/client/core_test.h"

namespace {

namespace fs = std::filesystem;
using namespace RoDurir;
using testing::ElementsAre;
using testing::Pair;

class Session : public CoreTest {
protected:
    Session() { Diagnostic::OpenSession(); }

    // Asked for afresh at each use, since the path changes when the log rolls over to a new file.
    static std::string File() { return SessionLog::Instance().CurrentFilePath(); }

    // Takes a little-endian length of the given type and then that many bytes, leaving the view at
    // the next field. A length beyond the end is cut by substr, and removing the field's own size
    // keeps remove_prefix within the view.
    template <class Length>
    static std::string TakeField(std::string_view& unread) {
        const auto length = little_endian::Take<Length>(unread);
        std::string field(unread.substr(0, length));
        unread.remove_prefix(field.size());
        return field;
    }

    /// Tags and payloads.
    static std::vector<std::pair<std::string, std::string>> Records() {
        std::vector<std::pair<std::string, std::string>> records;
        const std::string bytes = FileUtils::ReadAll(File());
        for (std::string_view unread = bytes; !unread.empty();) {
            const std::string tag = TakeField<uint8_t>(unread);
            // The stamp is compared with the present time, so a test has to read its records
            // before the clock's text moves on.
            EXPECT_EQ(TakeField<uint8_t>(unread), "[" + DateTime::Now().ToString() + "]");
            records.emplace_back(tag, TakeField<uint16_t>(unread));
        }
        return records;
    }

    /// Day folders "e" to "a", the latest made last.
    void MakeDays() {
        for (const char* name : {"e", "d", "c", "b", "a"}) {
            fs::create_directories(In("RoDurir_Logs/") + name + "/content");
            // The pause sets the folders' times apart, so that their order is certain. The names
            // run against that order, which tells sorting by time from sorting by name.
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
        }
    }
};

TEST_F(Session, RecordsEachLineAndMessageOnce) {
    logging::Info("{}", 5);
    // The payload's length is a 16-bit number, so 70,000 characters are cut to 65,535, the most
    // that it can state.
    Diagnostic::SaveMsg(1, std::string(70'000, 'x'), false);
    logging::Error("{{braces}}");
    logging::Info("from the engine");
    EXPECT_THAT(Records(),
                ElementsAre(Pair("s_-1", "5\n"), Pair("r_1", std::string(65'535, 'x')),
                            Pair("s_-1", "{braces}\n"), Pair("s_-1", "from the engine\n")));
    EXPECT_EQ(File(), In("RoDurir_Logs/") + DateTime::Now().ToString("yyyy_MM_dd/HH_mm_ss"));
    ExpectLoggedError("(1)]: {braces}");
}

TEST_F(Session, KeepsRecordsWholeAcrossThreads) {
    constexpr size_t kLines = 200;
    {
        // The thread is joined at the end of this block, so both writers are done before the file
        // is read. Interleaved bytes would upset the lengths and with them the parsing.
        const std::jthread game([] {
            for (size_t i = 0; i < kLines; ++i) logging::Info("game");
        });
        for (size_t i = 0; i < kLines; ++i) logging::Info("engine");
    }
    EXPECT_EQ(Records().size(), 2 * kLines);
}

TEST_F(Session, TheFirstRecordLeavesTheThreeLatestMadeFolders) {
    MakeDays();
    logging::Info("first");
    EXPECT_FALSE(fs::exists(In("RoDurir_Logs/e")) || fs::exists(In("RoDurir_Logs/d")));
    // The three folders c, b and a remain, and the fourth is the day of the session itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(In("RoDurir_Logs")), {}), 4);
}

TEST_F(Session, ClearingPassesOverADayThatAnIoErrorKeepsAndEndsAtAnyOtherFailure) {
    MakeDays();
    // Five days less the three latest leave d and e to delete, d first. The first deletion fails
    // in each case, and whether e is still asked for shows if the clearing went on.
    const std::pair<std::errc, std::vector<std::string>> cases[] = {
        {std::errc::io_error, {"d", "e"}},
        {std::errc::device_or_resource_busy, {"d", "e"}},
        {std::errc::permission_denied, {"d"}},
        {std::errc::operation_not_permitted, {"d"}},
    };
    for (const auto& [failure, tried] : cases) {
        std::vector<std::string> asked;
        log_folders::SearchAndDeleteOutDateLogFile(In("RoDurir_Logs"), [&](const std::string& day) {
            asked.push_back(fs::path(day).filename());
            return asked.size() == 1 ? std::make_error_code(failure) : std::error_code();
        });
        EXPECT_EQ(asked, tried) << std::make_error_code(failure).message();
    }
}

TEST_F(Session, RollsOverOnlyWhenALargeFileIsOpenedAgain) {
    logging::Info("first");
    const std::string first = File();
    // File names go down to the second, so time has to pass for a later file to get a name of its
    // own.
    RunSeconds(2);
    // Stretches the file to 6 MiB without writing them. The size alone doesn't cause a new file at
    // the next record; it counts once the log is closed and opened again.
    fs::resize_file(first, 6 << 20);
    logging::Info("second");
    EXPECT_EQ(File(), first);

    SessionLog::Instance().CloseLogFile();
    logging::Info("third");
    EXPECT_THAT(Records(), ElementsAre(Pair("s_-1", "third\n")));
}

TEST_F(Session, AnUnwritableFolderEndsTheFileButNotTheGame) {
    FileUtils::WriteAll(In("RoDurir_Logs"), "a file in the folder's place");
    logging::Info("lost");
    ExpectLoggedError("WriteLog error:");
    logging::Info("lost too, with no further error");
}

TEST_F(Session, AFullDiskLosesOnlyTheRecordsWrittenMeanwhile) {
    logging::Info("first");
    fs::remove(File());
    // Writing to /dev/full fails as on a disk without room. The error is seen only if the record
    // goes to whatever the path now leads to, and not to a stream still open on the removed file.
    fs::create_symlink("/dev/full", File());
    logging::Info("lost");
    ExpectLoggedError("No space");
    fs::remove(File());
    logging::Info("kept");
    EXPECT_THAT(Records(), ElementsAre(Pair("s_-1", "kept\n")));
}

TEST_F(Session, TheQueueKeepsTheNewestMessagesThatFit) {
    LogQueue queue;
    queue.PushBack(true, 1, std::string(10'000, 'a'));
    queue.PushBack(true, -1, "text");
    queue.PushBack(true, 2, std::string(20'000, 'b'));
    queue.PushBack(false, 3, std::string(10'000, 'c'));
    std::ostringstream dump;
    queue.writeToStream(dump);
    // The dump runs from newest to oldest: the c message, then the text. The b message is left out
    // for its 20,000 characters, and a, the oldest, no longer fits. Each length counts 8 bytes of
    // header, giving 10,008 and 12. The explicit sizes 8 and 12 are needed because the literals
    // contain zero bytes.
    EXPECT_EQ(dump.str(), std::string("\x18\x27\xFD\xFF\0\0\0\0", 8) + std::string(10'000, 'c') +
                              std::string("\x0C\0\0\0\0\0\0\0text", 12));
}

}  // namespace
