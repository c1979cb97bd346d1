#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A GPU vertex stream of quads (four vertices each, drawn as two triangles) with float
// attributes of the given sizes. Buffers grow when needed and are otherwise reused.
class QuadMesh {
public:
    QuadMesh() = default;
    explicit QuadMesh(std::initializer_list<int> attributeSizes);
    ~QuadMesh();
    QuadMesh(const QuadMesh&) = delete;
    QuadMesh& operator=(const QuadMesh&) = delete;

    // Uploads the vertices and leaves the mesh bound for DrawQuads.
    void Upload(const std::vector<float>& vertices);
    // Draws `count` quads starting at quad `first` of the last upload.
    void DrawQuads(int first, int count) const;

private:
    void EnsureIndices(int quads);

    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int floatsPerVertex_ = 0;
    std::size_t vboBytes_ = 0;
    int indexedQuads_ = 0;
};

}  // namespace engine
