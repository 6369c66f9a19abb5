#include "gui/GuiLayer.h"

namespace ombel
{

std::atomic<GuiLayer*> GuiLayer::s_instance{nullptr};

GuiLayer* GuiLayer::getInstance()
{
    GuiLayer* instance = s_instance.load(std::memory_order_acquire);
    if (instance == nullptr)
    {
        instance = new GuiLayer();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void GuiLayer::destroyInstance()
{
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void GuiLayer::onViewportChanged(const kinra::Vector2<float>& /*offset*/, const kinra::Vector2<float>& /*scale*/) {}

} // namespace ombel
