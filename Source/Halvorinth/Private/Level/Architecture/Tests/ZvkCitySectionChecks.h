/*
 * Checks a mesh's tangents against its normals, vertex by vertex, for whichever sections a test
 * has built.
 */
#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

#include <vector>

// Every vertex has a unit tangent lying in its surface (across its normal).
inline void ZvkExpectTangentsInTheirSurfaces(const std::vector<hv::ProceduralMeshSection>& Sections)
{
    for (const hv::ProceduralMeshSection& Section : Sections)
    {
        // A failed ASSERT returns from this helper only, before a short tangent array is compared;
        // the calling test runs on.
        ASSERT_EQ(Section.Tangents.size(), Section.Vertices.size());
        for (size_t Index = 0; Index < Section.Tangents.size(); ++Index)
        {
            const hv::Vector3& T = Section.Tangents[Index];
            const hv::Vector3& N = Section.Normals[Index];
            EXPECT_NEAR(T.Length(), 1.0, 1e-9) << "vertex " << Index;
            EXPECT_NEAR(T.X * N.X + T.Y * N.Y + T.Z * N.Z, 0.0, 1e-9) << "vertex " << Index;
        }
    }
}
