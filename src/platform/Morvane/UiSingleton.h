/*
 * Creates one T on first use by double-checked locking and registers its deletion with atexit;
 * later calls take only the atomic load.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdlib>

namespace korrin {

// Lazily created, process-wide object of T; deleted at program exit.
template <typename T>
class UiSingleton
{
public:
    static T *instance()
    {
        T *object = s_instance.load(std::memory_order_acquire);
        if (!object) {
            QMutexLocker locker(&s_mutex);
            // Another thread may have created the object while this one waited for the mutex.
            object = s_instance.load(std::memory_order_relaxed);
            if (!object) {
                // T's constructor runs with the non-recursive mutex held, so it must not call
                // instance().
                object = new T;
                // Pairs with the acquire load: whoever sees the pointer sees a finished object.
                s_instance.store(object, std::memory_order_release);
                std::atexit(&UiSingleton<T>::destroy);
            }
        }
        return object;
    }

protected:
    UiSingleton() = default;
    virtual ~UiSingleton() = default;

private:
    UiSingleton(const UiSingleton &) = delete;
    UiSingleton &operator=(const UiSingleton &) = delete;

    static void destroy()
    {
        delete s_instance.exchange(nullptr);
    }

    static std::atomic<T *> s_instance;
    static QMutex s_mutex;
};

template <typename T>
std::atomic<T *> UiSingleton<T>::s_instance{nullptr};
template <typename T>
QMutex UiSingleton<T>::s_mutex;

} // namespace korrin
