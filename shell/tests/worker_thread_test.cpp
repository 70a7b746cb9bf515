/*
 * Tests run_on_worker_thread. The callable must run on a thread other than the caller's with at
 * least the requested stack, exceptions must be rethrown in the caller, and a thread that cannot
 * be created must be reported as an outcome.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

#include "app/worker_thread.h"

namespace zumbra::app {
namespace {

TEST(WorkerThread, RunsOnAThreadWithTheRequestedStack) {
  std::size_t stack_size = 0;
  bool other_thread = false;
  const pthread_t caller = pthread_self();
  WorkerOutcome outcome = run_on_worker_thread(kContextThreadStackBytes, [&] {
    other_thread = !pthread_equal(pthread_self(), caller);
    pthread_attr_t attributes;
    // pthread_getattr_np is a GNU extension, so this check depends on a glibc-style platform.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stack_size);
    pthread_attr_destroy(&attributes);
  });
  EXPECT_EQ(outcome, WorkerOutcome::kDone);
  EXPECT_TRUE(other_thread);
  // 8388608 is 8 × 1024 × 1024; the system may round the stack up, hence GE.
  EXPECT_GE(stack_size, std::size_t{8388608});
}

TEST(WorkerThread, CarriesAFailureBackToTheCaller) {
  EXPECT_THROW(run_on_worker_thread(kContextThreadStackBytes,
                                    [] { throw std::runtime_error("contexto inválido"); }),
               std::runtime_error);
}

// Asking for 2^62 bytes makes thread creation fail, which must come back as kThreadNotCreated
// rather than an exception.
TEST(WorkerThread, ReportsAThreadThatCannotBeCreated) {
  // No system grants a stack this large.
  EXPECT_EQ(run_on_worker_thread(std::size_t{1} << 62, [] {}), WorkerOutcome::kThreadNotCreated);
}

}  // namespace
}  // namespace zumbra::app
