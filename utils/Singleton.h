#ifndef TOOLS_SINGLETON_H
#define TOOLS_SINGLETON_H

#include <atomic>
#include <mutex>
#include <utility>

namespace tools
{

/// How destroyInstance orders the unpublishing and the deletion of the instance.
enum class Teardown
{
    /// Taken out first, then deleted: while its destructor runs, getExistingInstance answers null.
    Unpublished,
    /// Deleted first, then taken out: what the destructor destroys can still reach the instance through
    /// getExistingInstance (and getInstance, which does not make a second one meanwhile).
    Published
};

/// The one process-wide instance of T. T derives from Singleton<T> (publicly, so that T::getInstance,
/// T::getExistingInstance and T::destroyInstance are its own) and befriends it when its constructor or destructor
/// is private.
///
/// Creation: getInstance makes the instance on the first call, with T's constructor taking the call's arguments
/// (none: the default constructor), and returns it from then on, whatever later calls pass. The published pointer is read without a lock; only while none is published does a caller take the
/// creation lock and look again under it, so threads racing on first creation all get the one instance and T is
/// constructed once. T's constructor runs under that lock: it may use other singletons, never T::getInstance.
/// getExistingInstance never makes one: it answers the published instance, or null.
///
/// Destruction: destroyInstance deletes the instance and unpublishes it, in the order teardown names; without an
/// instance it does nothing. A later getInstance makes a new one. The instance returned by either getter lives
/// until destroyInstance, which the owner calls when no other thread uses it any more; one never destroyed lives
/// to the end of the process (its destructor does not run).
template <typename T, Teardown teardown = Teardown::Unpublished>
class Singleton
{
public:
    template <typename... Args>
    static T* getInstance(Args&&... args)
    {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance != nullptr)
            return instance;
        std::lock_guard<std::mutex> lock(s_creation);
        instance = s_instance.load(std::memory_order_relaxed);
        if (instance == nullptr)
        {
            instance = new T(std::forward<Args>(args)...);
            s_instance.store(instance, std::memory_order_release);
        }
        return instance;
    }

    static T* getExistingInstance() { return s_instance.load(std::memory_order_acquire); }

    static void destroyInstance()
    {
        if (teardown == Teardown::Unpublished)
        {
            T* instance = nullptr;
            {
                std::lock_guard<std::mutex> lock(s_creation);
                instance = s_instance.exchange(nullptr, std::memory_order_acq_rel);
            }
            delete instance;
        }
        else
        {
            T* instance = s_instance.load(std::memory_order_acquire);
            delete instance;
            std::lock_guard<std::mutex> lock(s_creation);
            s_instance.compare_exchange_strong(instance, nullptr, std::memory_order_acq_rel);
        }
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    inline static std::atomic<T*> s_instance{nullptr};
    inline static std::mutex s_creation;
};

} // namespace tools

#endif
