/*
 * Keeps two process-wide values, the application built last and the surface attributes last
 * requested, readable without holding either object.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
ContextAttributes requestedAttributes;
}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // A later application may have replaced this one, and its pointer must survive.
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::getInstance() {
    return current;
}

void Application::setContextAttributes(const ContextAttributes& attributes) {
    requestedAttributes = attributes;
}

ContextAttributes Application::getContextAttributes() {
    return requestedAttributes;
}

}  // namespace engine
