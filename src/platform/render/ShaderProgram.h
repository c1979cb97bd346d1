#pragma once

#include <string>
#include <string_view>

namespace engine {

// A linked vertex and fragment shader. A compile or link failure is logged with the driver's
// message and leaves the program invalid; drawing with an invalid program draws nothing.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    [[nodiscard]] bool IsValid() const { return id_ != 0; }
    // Binds the program; false when it is invalid.
    bool Use() const;
    // -1 for a uniform the program lacks (setting it then does nothing, as GL defines).
    [[nodiscard]] int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace engine
