/*
 * Streams float vertices to the GPU and draws them as indexed quads. The constructor records the
 * attribute layout in a vertex array; after that, each Upload replaces the vertices and makes sure
 * there are enough indices, and DrawQuads draws ranges of them.
 */
#include "platform/render/QuadMesh.h"

#include <cstdint>

#include "platform/render/Gl.h"

namespace engine {

QuadMesh::QuadMesh(std::initializer_list<int> attributeSizes) {
    for (int size : attributeSizes) floatsPerVertex_ += size;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // Attributes are interleaved: sizes {2, 4} give a stride of 24 bytes and offsets of 0 and 8.
    const GLsizei stride = floatsPerVertex_ * static_cast<GLsizei>(sizeof(float));
    GLuint index = 0;
    std::size_t offset = 0;
    for (int size : attributeSizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(size);
        ++index;
    }
    glBindVertexArray(0);
}

QuadMesh::~QuadMesh() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The mesh's vertex array must be bound here, because the element buffer binding belongs to it.
// The index pattern never depends on the vertices, so it is rebuilt only to grow.
void QuadMesh::EnsureIndices(int quads) {
    if (quads <= indexedQuads_) return;
    // Doubling from 256 makes rebuilds rare: 300 quads give room for 512.
    int grown = indexedQuads_ > 0 ? indexedQuads_ : 256;
    while (grown < quads) grown *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(grown) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(grown); ++q) {
        const std::uint32_t b = q * 4;
        // Quad 1 becomes 4, 5, 6 and 4, 6, 7: two triangles sharing a diagonal.
        for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = grown;
}

void QuadMesh::Upload(const std::vector<float>& vertices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices.size() * sizeof(float);
    // Reserving twice the need lets a slowly growing stream fit without a new allocation each
    // time.
    if (bytes > vboBytes_) {
        vboBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    const int quads = floatsPerVertex_ > 0 ? static_cast<int>(vertices.size()) / (4 * floatsPerVertex_) : 0;
    EnsureIndices(quads);
}

void QuadMesh::DrawQuads(int first, int count) const {
    if (count <= 0) return;
    glBindVertexArray(vao_);
    // The start is a byte offset into the index buffer: quad 2 begins at 2 * 6 * 4 = 48.
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(first) * 6 * sizeof(std::uint32_t)));
}

}  // namespace engine
