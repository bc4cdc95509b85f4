#pragma once

int Logo_go();
