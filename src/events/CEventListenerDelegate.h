#pragma once
#include <functional>
#include <utility>

#include "events/CBaseEvent.h"

namespace blockshot {

namespace detail {
// One distinct address per handler method: it names the handler in listener comparisons.
template <auto Method>
inline constexpr char kHandlerTag = 0;
}  // namespace detail

// A listener: a handler called with the event. Two listeners are equal when they name the same
// handler on the same object, so a freshly bound one removes an earlier registration.
class CEventListenerDelegate {
public:
    using Handler = std::function<void(const CBaseEvent&)>;

    // Any callable, identified by the object and handler id the caller chooses.
    CEventListenerDelegate(const void* object, const void* handlerId, Handler handler)
        : m_object(object), m_handlerId(handlerId), m_handler(std::move(handler)) {}

    // A member function: CEventListenerDelegate::Bind<&UIEndPanel::CallbackOnAdsWatchOK>(*this).
    template <auto Method, class T>
    static CEventListenerDelegate Bind(T& object) {
        return CEventListenerDelegate(&object, &detail::kHandlerTag<Method>,
                                      [&object](const CBaseEvent& evt) { (object.*Method)(evt); });
    }

    void operator()(const CBaseEvent& evt) const { m_handler(evt); }
    bool operator==(const CEventListenerDelegate& other) const {
        return m_object == other.m_object && m_handlerId == other.m_handlerId;
    }

private:
    const void* m_object;
    const void* m_handlerId;
    Handler m_handler;
};

}  // namespace blockshot
