#pragma once

#include <typeinfo>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/WeakRef.h"

namespace TROX {

void ReportSingletonMissing(const std::type_info& type, bool foundInScene);

// Base of the scene's manager components: one live instance per type, reached through Instant().
// A second instance created while one lives destroys its own node. Subclasses that override
// OnCreated call Singleton<T>::OnCreated() first.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instant() {
        if (T* live = instant_.Get())
            return live;
        engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
        T* found = runtime && runtime->ActiveScene() ? runtime->ActiveScene()->FindComponent<T>()
                                                     : nullptr;
        ReportSingletonMissing(typeid(T), found != nullptr);
        if (found)
            instant_ = found->template Weak<T>();
        return found;
    }

  protected:
    void OnCreated() override {
        if (T* live = instant_.Get(); live && live != this) {
            GetNode().Destroy();
            return;
        }
        instant_ = this->template Weak<T>();
    }

  private:
    static inline engine::WeakRef<T> instant_;
};

}  // namespace TROX
