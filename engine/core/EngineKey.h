#pragma once
// The passkey of the engine's internal calls (the lifecycle walks, the destroy pass, the frame's
// passes): only the engine's own classes can make one, so game code cannot call what takes it.
namespace engine {

class EngineKey {
    EngineKey() = default;
    friend class Behaviour;
    friend class Component;
    friend class ConstructionScope;
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneBuilderAccess;
    friend class SceneManager;
};

} // namespace engine
