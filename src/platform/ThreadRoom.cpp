#include "platform/ThreadRoom.h"

#include <pthread.h>

#include <system_error>
#include <mutex>
#include <vector>

namespace velmora {

namespace {
// A probe's thread only waits for the probe to end: the least stack the system allows.
void* WaitForTheProbe(void* gate)
{
    std::lock_guard<std::mutex> passed(*static_cast<std::mutex*>(gate));
    return nullptr;
}
}  // namespace

std::string WhyNoThreads(int count)
{
    // Held while the threads are made, so that they are all there at once.
    std::mutex gate;
    std::vector<pthread_t> made;
    int refused = 0;
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, PTHREAD_STACK_MIN);
    {
        std::lock_guard<std::mutex> held(gate);
        for (int i = 0; i < count && refused == 0; ++i) {
            pthread_t thread;
            refused = pthread_create(&thread, &small, WaitForTheProbe, &gate);
            if (refused == 0)
                made.push_back(thread);
        }
    }
    pthread_attr_destroy(&small);
    for (pthread_t thread : made)
        pthread_join(thread, nullptr);
    return refused == 0 ? std::string() : std::generic_category().message(refused);
}

}  // namespace velmora
