/*
 * Joins number and description into the text what() returns, reading the members already set.
 */
#include "common/Failure.h"

#include <utility>

Failure::Failure(int number, QString description)
    : number_(number), description_(std::move(description)),
      what_(QString::number(number_).append(u' ').append(description_).toStdString()) {}
