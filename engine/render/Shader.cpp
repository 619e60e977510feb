/*
 * Builds a named shader and refuses an empty program here, so Bind can call it without checking.
 */
#include "engine/render/Shader.h"

#include "engine/core/Exceptions.h"

namespace engine {

Shader::Shader(std::string name, Program program_) : program(std::move(program_)) {
    if (!program) throw ArgumentException("A shader needs a program.");
    SetName(std::move(name));
}

} // namespace engine
