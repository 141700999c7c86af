#include "domain/codigos.h"

#include <gtest/gtest.h>

TEST(Codigos, Compila) { EXPECT_EQ(velquin::IdEstado(QStringLiteral("AP")), 4); }
