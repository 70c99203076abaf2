// The image calls of the PDF layer.
#include "pdf/api/PdfObject.h"
#include "pdf/fit/Placement.h"
#include "pdf/image/ImageFormat.h"
#include "pdf/image/ImageXObject.h"
#include "pdf/image/ShownOrientation.h"

using namespace velmora::pdf;

// Failures are handled as in LoadOrMinusOne, but more narrowly. With imagewarning false, an error
// raised while loading or building the XObject gives -1 unless it is kBadParameter, while option
// list errors arise outside the try and always throw. The integer argument is unused.
int PDF_load_image(PDF* p, const char* imagetype, const char* filename, int, const char* optlist)
{
    return Guarded(p, [&] {
        OutputDocument& document = p->doc();
        static constexpr OptionSpec kKeys[] = {{"page", OptionKind::Number}, {"honoriccprofile", OptionKind::Boolean}};
        OptionList options(optlist, kKeys);
        ImageRequest request;
        request.path = Text(filename);
        // The cast truncates, so "page=2.7" asks for page 2. The default is page 1.
        request.page = static_cast<int>(options.number("page", 1));
        request.honourIccProfile = options.boolean("honoriccprofile", true);
        request.compatibility = p->security.compatibility();
        try {
            ImageDescription image = LoadImageFile(Text(imagetype), request);
            LoadedImage loaded;
            loaded.xobject = MakeImageXObject(document.qpdf(), image, request.compatibility, request.path);
            loaded.width = image.width;
            loaded.height = image.height;
            loaded.dpiX = image.dpiX;
            loaded.dpiY = image.dpiY;
            loaded.orientation = image.orientation;
            loaded.path = request.path;
            return p->images.add(std::move(loaded));
        } catch (const PdfLibError& e) {
            // Guarded sees no exception on the -1 path, so the error is recorded here instead.
            if (p->imageWarning || e.number() == kBadParameter) throw;
            p->errorNumber = e.number();
            p->errorMessage = e.what();
            return -1;
        }
    });
}

void PDF_fit_image(PDF* p, int image, double x, double y, const char* optlist)
{
    Guarded(p, [&] {
        PageBuilder& page = p->doc().page();
        const LoadedImage& loaded = p->images.get(image);
        std::vector<OptionSpec> keys = FitOptionSpecs();
        keys.push_back({"dpi", OptionKind::NumberList});
        OptionList options(optlist, keys);
        FitOptions fit = FitOptions::From(options);

        // The image as shown: an image stored turned by a quarter shows its rows as columns.
        const bool sideways = ShowsSideways(loaded.orientation);
        // For example, a 600 × 400 image stored with a quarter turn shows 400 pixels wide and 600
        // high. Its two resolutions are swapped in the same way.
        const int pixelsX = sideways ? loaded.height : loaded.width, pixelsY = sideways ? loaded.width : loaded.height;
        const double fileDpiX = sideways ? loaded.dpiY : loaded.dpiX, fileDpiY = sideways ? loaded.dpiX : loaded.dpiY;
        // A resolution in the file that is zero or less counts as 72 dpi.
        double dpiX = fileDpiX > 0 ? fileDpiX : 72, dpiY = fileDpiY > 0 ? fileDpiY : 72;
        std::vector<double> dpi = options.numbers("dpi");
        // With a single number, dpi[0] and dpi.back() are the same element, so it applies to both
        // axes. A zero keeps the file's value: "dpi={0 300}" changes only the vertical resolution.
        if (dpi.size() > 2 || (!dpi.empty() && (dpi[0] < 0 || dpi.back() < 0)))
            throw PdfLibError(kBadOptionList, "Option 'dpi' takes one or two numbers from 0");
        if (!dpi.empty() && dpi[0] > 0) dpiX = dpi[0];
        if (!dpi.empty() && dpi.back() > 0) dpiY = dpi.back();

        // Pixels become points at 72 per inch: 600 pixels at 300 dpi give 600 × 72 / 300 = 144
        // points.
        double width = pixelsX * 72.0 / dpiX, height = pixelsY * 72.0 / dpiY;
        FitResult result = ComputeFit(width, height, x, y, fit);
        std::string name = page.addResource("/XObject", loaded.xobject);
        // ShownImageSpace maps the stored image into its shown orientation at the computed width
        // and height before the fit is applied.
        DrawFitted(page, name, ShownImageSpace(loaded.orientation, width, height), result, fit.adjustPage);
    });
}

void PDF_close_image(PDF* p, int image)
{
    Guarded(p, [&] { p->images.close(image); });
}
