// Lowers the process's limit of open files for the life of the object, for tests that
// show how many files a run holds open.
#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace velmora::test {

class FileLimit {
public:
    explicit FileLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~FileLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    FileLimit(const FileLimit&) = delete;
    FileLimit& operator=(const FileLimit&) = delete;

private:
    rlimit saved_{};
};

}  // namespace velmora::test
